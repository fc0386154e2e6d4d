#pragma once
// Shows one aircraft tree (core/shuffle/AircraftTree) in a QTreeView: one row
// per node, its text, its tick and the colour of its mark. A tick by the user
// runs the tree's tick handler; the whole tree is announced at once after a
// rebuild or a command, never node by node.

#include <QAbstractItemModel>
#include <functional>

#include "core/shuffle/AircraftTree.h"

class AircraftTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit AircraftTreeModel(modAircraftTrees::AircraftTree& tree, QObject* parent = nullptr);

    // The node of an index (-1 for the invisible root) and back.
    int32_t NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(int32_t node) const;

    // Call around a change of the tree's structure (clear, fill, sort).
    void BeginRebuild() { beginResetModel(); }
    void EndRebuild() { endResetModel(); }
    // Announces new ticks and marks of every node (after a command or a rebuild).
    void RefreshAll();

    // Runs after the user ticked or unticked a node and the tree handled it.
    std::function<void(int32_t node)> AfterUserCheck;
    // Gives the tooltip of a node.
    std::function<QString(int32_t node)> TooltipOf;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The colour a mark is drawn in.
    static QColor ColourOf(modAircraftTrees::NodeMark mark);

private:
    void RefreshChildren(const std::vector<int32_t>& rows, const QModelIndex& parent);

    modAircraftTrees::AircraftTree& tree_;
};
