/*
 * Builds and edits a tree kept in a flat vector. Each node stays at a fixed index in nodes_, links
 * to its parent and children by index, and is found by its unique key through keys_. AddAircraft
 * creates group nodes on demand, then one aircraft node per distinct key. Sort reorders only the
 * child and root lists and renumbers Row, so node indexes and node order never change. A tick goes
 * through NodeCheck, which pushes it down to the descendants and recomputes every ancestor; the
 * read-out functions walk nodes_ in node order.
 */
#include "core/shuffle/AircraftTree.h"

#include <algorithm>
#include <initializer_list>

#include "core/model/PlanSet.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/PathText.h"
#include "core/util/Text.h"

namespace modAircraftTrees {

namespace {

// Indexed by class index minus one.
constexpr const char* kClassNames[] = {"Not Used",  "Micro Prop", "Mid Prop",  "Large Prop",
                                       "Micro Jet", "Small Jet",  "Large Jet", "Huge Jet"};

// Manufacturer and UI type joined in a sub-group key: a character no value of
// an aircraft.cfg line can hold, so "AB" + "CD" and "A" + "BCD" stay apart.
constexpr char kSubGroupSeparator = '\n';

// Texts joined in one buffer.
std::string Cat(std::initializer_list<std::string_view> parts) {
    // The total is summed first so that appending all the parts needs one allocation.
    size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts) out.append(p);
    return out;
}

}  // namespace

std::string_view ClassGroupName(int32_t classIndex) {
    // For example, 5 gives "Micro Jet", while 0 or 9 gives the fallback text.
    if (classIndex >= 1 && classIndex <= 8) return kClassNames[classIndex - 1];
    return "Unkown";
}

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // Empty or all-space text returns an empty view instead of calling substr with npos.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Trimming and upper-casing give titles that differ only in case or outer spaces the same key, so
// Append refuses the second of them.
std::string AircraftKey(std::string_view title) { return Cat({"##", UCase(TrimSpaces(title))}); }

std::string SelectionCaption(int32_t count) {
    return Cat({"&Select Aircraft to use for the Flightplan (", std::to_string(count), " aircraft selected)"});
}

void AircraftTree::Clear() {
    nodes_.clear();
    roots_.clear();
    keys_.clear();
}

int32_t AircraftTree::Append(int32_t parent, std::string key, std::string text) {
    const auto id = static_cast<int32_t>(nodes_.size());
    // try_emplace rejects a key already present without touching nodes_, so a refused key leaves
    // the tree unchanged. The node copies the key as stored in the map.
    auto [it, added] = keys_.try_emplace(std::move(key), id);
    if (!added) return -1;
    tTreeNode node;
    node.Key = it->first;
    node.Text = std::move(text);
    node.Parent = parent;
    // The sibling list is extended before nodes_ grows, because push_back on nodes_ may reallocate
    // and leave this reference to the parent's Children dangling.
    std::vector<int32_t>& siblings = parent < 0 ? roots_ : At(parent).Children;
    node.Row = static_cast<int32_t>(siblings.size());
    siblings.push_back(id);
    nodes_.push_back(std::move(node));
    return id;
}

int32_t AircraftTree::AddAircraft(TreeView view, std::string_view rawTitle, std::string_view rawAirline,
                                  std::string_view manufacturer, std::string_view uiType, int32_t index,
                                  int32_t classIndex) {
    const std::string_view title = TrimSpaces(rawTitle);
    const std::string_view airline = TrimSpaces(rawAirline);
    const bool byAirline = view == TreeView::Airlines;
    // Only the shuffle tree groups by manufacturer, and it does so for any view other than Classes
    // and Airlines. The move tree falls back to classes unless Airlines is chosen.
    const bool byManufacturer = kind_ == TreeKind::Shuffle && view != TreeView::Classes && !byAirline;

    // The group: found by key, made when missing.
    std::string key;
    std::string text;
    if (byManufacturer) {
        if (manufacturer.empty()) {
            key = text = kNoManufacturerGroup;
        } else {
            key = Cat({"#", UCase(manufacturer)});
            text = std::string(manufacturer);
        }
    } else if (byAirline) {
        if (airline.empty()) {
            key = text = kNoAirlineGroup;
        } else {
            key = Cat({"#", UCase(airline)});
            text = std::string(airline);
        }
    } else {
        text = std::string(ClassGroupName(classIndex));
        // Class keys are not upper-cased, for example "#Micro Jet".
        key = Cat({"#", text});
    }
    int32_t parent = Find(key);
    if (parent < 0) parent = Append(-1, std::move(key), std::move(text));
    if (byManufacturer && !manufacturer.empty() && !uiType.empty() && parent >= 0) {
        // For example, manufacturer "Boeing" with UI type "747" gives the sub-key "#BOEING\n747",
        // placed under the "#BOEING" group.
        std::string subKey = Cat({"#", UCase(manufacturer), std::string_view(&kSubGroupSeparator, 1), UCase(uiType)});
        int32_t sub = Find(subKey);
        if (sub < 0) sub = Append(parent, std::move(subKey), std::string(uiType));
        parent = sub;
    }
    if (parent < 0) return -1;  // a group key taken by an aircraft node

    std::string nodeText(title);
    // For example, "Boeing 747" with airline "KLM" shows as "Boeing 747 (KLM)". The key still
    // comes from the title alone.
    if (kind_ == TreeKind::Shuffle && !airline.empty()) nodeText = Cat({title, " (", airline, ")"});
    const int32_t node = Append(parent, AircraftKey(title), std::move(nodeText));
    if (node < 0) return -1;
    tTreeNode& n = At(node);
    n.IsAircraft = true;
    if (kind_ == TreeKind::Shuffle) {
        n.Mark = NodeMark::Aircraft;
        n.Index = index;
    } else {
        // Move-tree aircraft start red, and MarkPlanAircraft turns the ones a plan uses black.
        n.Mark = NodeMark::Unused;
    }
    return node;
}

void AircraftTree::Fill(TreeView view, const std::vector<tFSAircraft>& aircraft) {
    Clear();
    // A quarter extra plus 16 leaves room for group nodes. Skipped hidden variations still use up
    // their table position, because i is passed as the index.
    nodes_.reserve(aircraft.size() + aircraft.size() / 4 + 16);
    keys_.reserve(aircraft.size() + aircraft.size() / 4 + 16);
    for (size_t i = 0; i < aircraft.size(); ++i) {
        const tFSAircraft& a = aircraft[i];
        if (IsHiddenVariation(a)) continue;
        AddAircraft(view, a.Title, a.AtcAirline, a.UiManufacturer, a.UiType, static_cast<int32_t>(i), a.ClassIndex);
    }
}

void AircraftTree::MarkPlanAircraft(const std::vector<tPlanAircraft>& plan) {
    for (const tPlanAircraft& p : plan) {
        // Plan titles go through the same key function as the nodes. A title with no node, or
        // whose key belongs to a group, is skipped.
        const int32_t node = Find(AircraftKey(p.Title));
        if (node < 0 || !Node(node).IsAircraft) continue;
        if (kind_ == TreeKind::Move) {
            tTreeNode& n = At(node);
            n.Mark = NodeMark::Used;
            // The list starts with a comma and each id is followed by one, so AC#1 then AC#5 give
            // ",AC#1,AC#5,".
            if (n.PlanIds.empty()) n.PlanIds.push_back(',');
            n.PlanIds.append(p.AircraftId).push_back(',');
        } else {
            // The tick goes through NodeCheck so that the ancestors' ticks and grey marks follow.
            SetChecked(node, true);
            NodeCheck(node);
        }
    }
}

void AircraftTree::Sort() {
    // stable_sort keeps insertion order among texts that are equal without regard to case.
    const auto byText = [this](int32_t a, int32_t b) { return CompareNoCase(Node(a).Text, Node(b).Text) < 0; };
    const auto sortRows = [&](std::vector<int32_t>& list) {
        std::stable_sort(list.begin(), list.end(), byText);
        for (size_t r = 0; r < list.size(); ++r) At(list[r]).Row = static_cast<int32_t>(r);
    };
    // Only index lists are permuted; nodes_ keeps its order, so stored indexes stay valid.
    for (tTreeNode& n : nodes_)
        if (!n.Children.empty()) sortRows(n.Children);
    sortRows(roots_);
}

int32_t AircraftTree::Find(std::string_view key) const {
    // keys_ is keyed by std::string, so the view is copied for the lookup.
    const auto it = keys_.find(std::string(key));
    return it == keys_.end() ? -1 : it->second;
}

void AircraftTree::SetChecked(int32_t node, bool checked) { At(node).Checked = checked; }

void AircraftTree::NodeCheck(int32_t node) {
    if (node < 0) return;
    tTreeNode& n = At(node);
    if (n.Mark == NodeMark::Partial) n.Mark = NodeMark::Normal;
    PropagateCheckToChildren(node);
    PropagateCheckToParent(n.Parent);
}

void AircraftTree::PropagateCheckToChildren(int32_t node) {
    // Depth first without recursion: every descendant takes the node's tick.
    const bool checked = Node(node).Checked;
    // Children are pushed in reverse so the first child is popped first, which visits descendants
    // in shown pre-order.
    std::vector<int32_t> pending(Node(node).Children.rbegin(), Node(node).Children.rend());
    while (!pending.empty()) {
        const int32_t child = pending.back();
        pending.pop_back();
        tTreeNode& c = At(child);
        c.Checked = checked;
        if (c.Mark == NodeMark::Partial) c.Mark = NodeMark::Normal;
        pending.insert(pending.end(), c.Children.rbegin(), c.Children.rend());
    }
}

void AircraftTree::PropagateCheckToParent(int32_t node) {
    while (node >= 0) {
        bool allChecked = true;
        bool someMarked = false;
        for (int32_t child : Node(node).Children) {
            const tTreeNode& c = Node(child);
            // With 2 of 3 children ticked, the node is unticked and Partial. With all 3 ticked it
            // is ticked and Normal. With none ticked and no grey child it is unticked and Normal.
            if (c.Checked || c.Mark == NodeMark::Partial) someMarked = true;
            if (!c.Checked) allChecked = false;
        }
        tTreeNode& n = At(node);
        n.Checked = allChecked;
        n.Mark = someMarked && !allChecked ? NodeMark::Partial : NodeMark::Normal;
        node = n.Parent;
    }
}

void AircraftTree::SetCheckedAll(bool checked) {
    // The aircraft markers (blue, red) stay; every other colour is reset.
    for (tTreeNode& n : nodes_) {
        n.Checked = checked;
        // Used and Partial marks become Normal here.
        if (n.Mark != NodeMark::Aircraft && n.Mark != NodeMark::Unused) n.Mark = NodeMark::Normal;
    }
}

void AircraftTree::SelectAll() { SetCheckedAll(true); }
void AircraftTree::DeselectAll() { SetCheckedAll(false); }

void AircraftTree::InverseSelection() {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        nodes_[i].Checked = !nodes_[i].Checked;
        // Append always adds a parent before its children. So once any of its children is flipped
        // later in the loop, a group's own flip is replaced by the value recomputed from its
        // children.
        PropagateCheckToParent(nodes_[i].Parent);
    }
}

int32_t AircraftTree::SelectedCount() const {
    int32_t count = 0;
    for (const tTreeNode& n : nodes_)
        if (n.Checked && n.Mark == NodeMark::Aircraft) ++count;
    return count;
}

std::vector<int32_t> AircraftTree::TickedAircraft() const {
    std::vector<int32_t> positions;
    for (const tTreeNode& n : nodes_)
        if (n.Checked && n.Mark == NodeMark::Aircraft) positions.push_back(n.Index);
    return positions;
}

std::vector<int32_t> AircraftTree::TickedNodes() const {
    std::vector<int32_t> ticked;
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].Checked) ticked.push_back(static_cast<int32_t>(i));
    return ticked;
}

std::vector<std::string> AircraftTree::RememberTicks() const {
    std::vector<std::string> keys;
    for (const tTreeNode& n : nodes_) {
        if (!n.Checked) continue;
        // The move tree remembers ticked groups as well. The shuffle tree keeps only aircraft
        // keys, and NodeCheck recomputes their groups when the ticks are restored.
        if (kind_ == TreeKind::Shuffle && n.Mark != NodeMark::Aircraft) continue;
        keys.push_back(n.Key);
    }
    return keys;
}

void AircraftTree::RestoreTicks(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const int32_t node = Find(key);
        // A key the current tree lacks, such as a group key from another view, is skipped.
        if (node < 0) continue;
        SetChecked(node, true);
        NodeCheck(node);
    }
}

std::string AircraftTree::Tooltip(int32_t node, const std::vector<tFSAircraft>& aircraft) const {
    if (node < 0 || node >= Size()) return {};
    const tTreeNode& n = Node(node);
    if (kind_ == TreeKind::Move) {
        if (n.PlanIds.empty()) return n.Mark == NodeMark::Unused ? "Aircraft not used" : "";
        // Commas become slashes, so ",AC#1,AC#5," reads "Aircraft /AC#1/AC#5/".
        return Cat({"Aircraft ", ReplaceAll(n.PlanIds, ",", "/")});
    }
    const auto file = TooltipFile(node, aircraft);
    return file ? MessagePath(*file) : std::string();
}

std::optional<std::filesystem::path> AircraftTree::TooltipFile(int32_t node,
                                                               const std::vector<tFSAircraft>& aircraft) const {
    if (kind_ == TreeKind::Move || node < 0 || node >= Size()) return std::nullopt;
    const tTreeNode& n = Node(node);
    // The index is checked against the table passed in, so a table shorter than the one used to
    // fill the tree yields nothing rather than an out-of-range read.
    if (!n.IsAircraft || n.Index < 0 || static_cast<size_t>(n.Index) >= aircraft.size()) return std::nullopt;
    return aircraft[static_cast<size_t>(n.Index)].CfgPath;
}

}  // namespace modAircraftTrees
