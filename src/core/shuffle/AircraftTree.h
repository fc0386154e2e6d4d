#pragma once
// The aircraft selection trees of the SHUFFLE and MOVE tabs without a window:
// the installed aircraft grouped by a view (class, airline or manufacturer with
// its UI type), each node with a key, a text, a tick and a mark, ticks spread to
// children and parents, the selection count, the three selection commands and
// what the other commands read (the ticked aircraft in node order, the plan
// aircraft ids of a move-tree node). The window shows one of these through a
// model of its own and draws each mark in its colour.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/util/Text.h"

struct tFSAircraft;
struct tPlanAircraft;

namespace modAircraftTrees {

// Which of the two trees: the shuffle tree carries the installed aircraft's
// position in its aircraft nodes, the move tree the ids of the plan aircraft
// that use each aircraft.
enum class TreeKind { Shuffle, Move };

// The grouping, as the index of the view lists ("Aircraft Classes",
// "Airlines", "UI Manufacturer"). The move tree knows the first two only: any
// index other than Airlines groups it by class.
enum class TreeView : int32_t { Classes = 0, Airlines = 1, Manufacturer = 2 };

// What a node's colour says.
enum class NodeMark : uint8_t {
    Normal,    // window text: groups, and nodes a selection command reset
    Partial,   // grey: a group some but not all of whose children are ticked
    Aircraft,  // blue: an aircraft of the shuffle tree (only these count as selected)
    Used,      // black: a move-tree aircraft that some plan aircraft uses
    Unused,    // red: a move-tree aircraft that no plan aircraft uses
};

struct tTreeNode {
    std::string Key;
    std::string Text;
    int32_t Parent = -1;            // -1 for a top-level node
    int32_t Row = 0;                // position among its parent's children as shown
    std::vector<int32_t> Children;  // as shown (sorted by text once the tree is sorted)
    bool Checked = false;
    bool IsAircraft = false;
    NodeMark Mark = NodeMark::Normal;
    int32_t Index = -1;             // shuffle-tree aircraft: position in gFSAircraft
    std::string PlanIds;            // move-tree aircraft: ",AC#1,AC#5," (empty when unused)
};

// The group texts that are not taken from the aircraft.
inline constexpr const char* kNoAirlineGroup = "# KLOD - No Airline";
inline constexpr const char* kNoManufacturerGroup = "# KLOD - No Manufacturer";

// The class group's text for a class index ("Unkown" outside 1 to 8).
std::string_view ClassGroupName(int32_t classIndex);
// The key of an aircraft node: "##" + the trimmed title upper-cased.
std::string AircraftKey(std::string_view title);
// The caption above the shuffle tree for a count of selected aircraft.
std::string SelectionCaption(int32_t count);
// Spaces removed at both ends (other white space stays).
std::string_view TrimSpaces(std::string_view text);
template <TemporaryOwnedText T>
std::string_view TrimSpaces(T&&) = delete;

class AircraftTree {
public:
    explicit AircraftTree(TreeKind kind) : kind_(kind) {}

    TreeKind Kind() const { return kind_; }
    // Nodes in the order they were added ("node order"), and the top-level
    // nodes as shown.
    const std::vector<tTreeNode>& Nodes() const { return nodes_; }
    const std::vector<int32_t>& Roots() const { return roots_; }
    const tTreeNode& Node(int32_t node) const { return nodes_[static_cast<size_t>(node)]; }
    int32_t Size() const { return static_cast<int32_t>(nodes_.size()); }

    void Clear();

    // Adds one installed aircraft under the group of the view, creating the
    // group (and in the manufacturer view the UI-type sub-group) when missing.
    // Title and airline are trimmed of spaces. Returns the new node, or -1 when
    // an aircraft of the same key already has one (a group made for it stays).
    int32_t AddAircraft(TreeView view, std::string_view title, std::string_view airline,
                        std::string_view manufacturer, std::string_view uiType, int32_t index, int32_t classIndex);
    // Empties the tree and adds every installed aircraft whose title does not
    // start with "~", in table order.
    void Fill(TreeView view, const std::vector<tFSAircraft>& aircraft);
    // Marks the plan's aircraft: in the move tree a used node turns black and
    // collects the ids of its plan aircraft; in the shuffle tree it is ticked as
    // a user would tick it.
    void MarkPlanAircraft(const std::vector<tPlanAircraft>& plan);
    // Sorts every node's children and the top-level nodes by text (without
    // regard to case; equal texts keep their order).
    void Sort();

    // The node of a key, or -1.
    int32_t Find(std::string_view key) const;

    // The tick handler: a grey node turns normal, its tick spreads to its
    // descendants and its ancestors are recomputed.
    void SetChecked(int32_t node, bool checked);
    void NodeCheck(int32_t node);
    void PropagateCheckToChildren(int32_t node);
    // Recomputes the tick and mark of the node from its children, then of its
    // ancestors; -1 ends it.
    void PropagateCheckToParent(int32_t node);

    // The selection commands over every node in node order.
    void SelectAll();
    void DeselectAll();
    void InverseSelection();

    // Ticked aircraft of the shuffle tree (ticked nodes marked Aircraft).
    int32_t SelectedCount() const;
    // Their positions in the installed-aircraft table, in node order: the
    // aircraft the shuffle takes, in the order of their new ids.
    std::vector<int32_t> TickedAircraft() const;
    // Ticked nodes of the move tree with the ids of their plan aircraft.
    std::vector<int32_t> TickedNodes() const;

    // The ticks a view change keeps: the keys of every ticked node of the move
    // tree, of the ticked aircraft of the shuffle tree, in node order.
    std::vector<std::string> RememberTicks() const;
    // Ticks each remembered key the tree has, as a user would.
    void RestoreTicks(const std::vector<std::string>& keys);

    // The tooltip of a node (-1 = none): the move tree names the plan aircraft
    // that use an aircraft ("Aircraft /AC#1/AC#5/") or says "Aircraft not used";
    // the shuffle tree gives the aircraft's configuration file (as a message
    // shows a path).
    std::string Tooltip(int32_t node, const std::vector<tFSAircraft>& aircraft) const;
    // The configuration file an aircraft node of the shuffle tree stands for, so
    // that a window can show its path whole; nothing for any other node.
    std::optional<std::filesystem::path> TooltipFile(int32_t node, const std::vector<tFSAircraft>& aircraft) const;

private:
    int32_t Append(int32_t parent, std::string key, std::string text);
    tTreeNode& At(int32_t node) { return nodes_[static_cast<size_t>(node)]; }
    void SetCheckedAll(bool checked);

    TreeKind kind_;
    std::vector<tTreeNode> nodes_;
    std::vector<int32_t> roots_;
    std::unordered_map<std::string, int32_t> keys_;
};

}  // namespace modAircraftTrees
