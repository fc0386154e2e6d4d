/*
 * Presents an AircraftTree to Qt views as a one-column QAbstractItemModel. Each index carries its
 * node number as the internal id, so parent, data and setData read straight from tree_ without a
 * lookup. The row of an index comes from the node's Row field. A user tick goes through setData,
 * which updates the tree, runs its NodeCheck handler, announces every group again and then calls
 * AfterUserCheck. tree_ is held by reference, so the tree must outlive the model.
 */
#include "ui/shuffle/AircraftTreeModel.h"

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QApplication>

#include "platform/TextCodec.h"

using modAircraftTrees::NodeMark;

AircraftTreeModel::AircraftTreeModel(modAircraftTrees::AircraftTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

// The internal id is the node number stored by index and IndexOf, so casting it back gives the
// node.
int32_t AircraftTreeModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid()) return -1;
    return static_cast<int32_t>(index.internalId());
}

// Any number outside 0 to Size()-1, -1 included, gives the invalid index of the invisible root,
// which is how parent() answers for top-level nodes.
QModelIndex AircraftTreeModel::IndexOf(int32_t node) const {
    if (node < 0 || node >= tree_.Size()) return {};
    // Row must agree with the node's position in its parent's Children, or in Roots, or index()
    // and parent() describe different places for the same node.
    return createIndex(tree_.Node(node).Row, 0, static_cast<quintptr>(node));
}

// For example, row 2 under node 5 gives an index whose id is node 5's Children[2], and row 2 under
// the invisible root gives Roots()[2].
QModelIndex AircraftTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    const int32_t p = NodeOf(parent);
    const std::vector<int32_t>& rows = p < 0 ? tree_.Roots() : tree_.Node(p).Children;
    if (static_cast<size_t>(row) >= rows.size()) return {};
    return createIndex(row, 0, static_cast<quintptr>(rows[static_cast<size_t>(row)]));
}

QModelIndex AircraftTreeModel::parent(const QModelIndex& child) const {
    const int32_t node = NodeOf(child);
    if (node < 0) return {};
    return IndexOf(tree_.Node(node).Parent);
}

int AircraftTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children.
    if (parent.column() > 0) return 0;
    const int32_t p = NodeOf(parent);
    return static_cast<int>(p < 0 ? tree_.Roots().size() : tree_.Node(p).Children.size());
}

int AircraftTreeModel::columnCount(const QModelIndex&) const { return 1; }

QColor AircraftTreeModel::ColourOf(NodeMark mark) {
    switch (mark) {
        case NodeMark::Aircraft: return QColor(0, 0, 255);
        case NodeMark::Unused: return QColor(255, 0, 0);
        case NodeMark::Used: return QColor(0, 0, 0);
        case NodeMark::Partial: return QColor(0x70, 0x70, 0x70);
        case NodeMark::Normal: break;
    }
    // A Normal mark follows the palette's window text, so it matches the current theme.
    return QApplication::palette().color(QPalette::WindowText);
}

QVariant AircraftTreeModel::data(const QModelIndex& index, int role) const {
    const int32_t node = NodeOf(index);
    if (node < 0) return {};
    const modAircraftTrees::tTreeNode& n = tree_.Node(node);
    switch (role) {
        case Qt::DisplayRole: return ToQString(n.Text);
        case Qt::CheckStateRole: return n.Checked ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole: return QBrush(ColourOf(n.Mark));
        case Qt::ToolTipRole: {
            // An empty text hides the tooltip (group nodes).
            const QString tip = TooltipOf ? TooltipOf(node) : QString();
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        default: return {};
    }
}

bool AircraftTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int32_t node = NodeOf(index);
    // Only the check state can be set; other roles are refused.
    if (node < 0 || role != Qt::CheckStateRole) return false;
    tree_.SetChecked(node, value.toInt() == Qt::Checked);
    // NodeCheck can change other nodes' ticks and marks as well, which is why the whole tree is
    // announced again and not just this row.
    tree_.NodeCheck(node);
    RefreshAll();
    if (AfterUserCheck) AfterUserCheck(node);
    return true;
}

Qt::ItemFlags AircraftTreeModel::flags(const QModelIndex& index) const {
    // Every valid node is enabled, selectable and checkable.
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void AircraftTreeModel::RefreshChildren(const std::vector<int32_t>& rows, const QModelIndex& parent) {
    // An empty list sends nothing, since index(-1) would be invalid.
    if (rows.empty()) return;
    emit dataChanged(index(0, 0, parent), index(static_cast<int>(rows.size()) - 1, 0, parent),
                     {Qt::CheckStateRole, Qt::ForegroundRole});
}

void AircraftTreeModel::RefreshAll() {
    // One announcement per group: a tick can reach every node below it.
    RefreshChildren(tree_.Roots(), {});
    // Walks every node and announces the children of each one that has any, so nested groups are
    // covered at every depth.
    for (int32_t node = 0; node < tree_.Size(); ++node) {
        const modAircraftTrees::tTreeNode& n = tree_.Node(node);
        if (!n.Children.empty()) RefreshChildren(n.Children, IndexOf(node));
    }
}
