// The view description language: one line of text that describes a view, a marker, a view-kind
// word and a list of argument lists, for example !NoUIView[('NoID')]. The parser turns the text of
// a dialog item record into a list of typed nodes, expands the built-in functions and checks the
// shape; CreateViewFromDescription makes the view and lets it read its argument lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "ViewSymbols.h"

// One parsed item. Which value field holds the item depends on its kind:
//   character, four-character code (first character in the high byte), enumeration word, function,
//   integer: value; real: real; view kind: factory; string: text (length-prefixed, in the parse's
//   arena); list: list (first node of the list's own nodes, null when empty).
struct ViewNode {
    ViewNode* next = nullptr;
    int16_t kind = kViewNodeMarker;
    int32_t value = 0;
    float real = 0.0f;
    ViewFactory factory = nullptr;
    const uint8_t* text = nullptr;
    ViewNode* list = nullptr;
};

// Everything one parse produces; it lives for one CreateViewFromDescription. Views copy what they
// keep from it: its nodes and strings die with it.
//
// The arena accounts for storage as the host's 32-bit layout does, so that the same texts fit in
// both bitnesses: 4,096 bytes, 12 bytes per node (after moving to an even offset), and length + 1
// bytes per string.
class ViewParseState {
public:
    static constexpr size_t kArenaSize = 4096;
    static constexpr size_t kNodeSize = 12;

    // record: a dialog item record (DialogItemRecord.h) whose data is the description text.
    explicit ViewParseState(const uint8_t* record);
    ViewParseState(const ViewParseState&) = delete;
    ViewParseState& operator=(const ViewParseState&) = delete;

    const uint8_t* GetRecord() const { return record_; }
    // The top-level node list (after ParseViewDescription).
    const ViewNode* GetNodes() const { return head_; }

    // For ReadDescription: checks that the nodes have the shape of a description (error -7400
    // otherwise) and designates the first argument list.
    void BeginArguments();
    // The elements of the designated argument list (null for an empty list); designates the next
    // one. Error -7400 when every list has been taken.
    const ViewNode* TakeArgumentList();
    bool HasArgumentList() const { return pendingLists_ != nullptr; }

    // True when the top-level nodes are exactly: a marker, a view kind, and a last node that is a
    // list of at least one element, all of whose elements are lists.
    bool HasDescriptionShape() const;
    // The view kind's node of a description.
    const ViewNode* GetViewKindNode() const { return head_ ? head_->next : nullptr; }

private:
    friend class CViewDescriptionParser;
    friend bool ParseViewDescription(ViewParseState& state);

    const uint8_t* record_;
    ViewNode* head_ = nullptr;
    const ViewNode* pendingLists_ = nullptr;
    std::deque<ViewNode> nodes_;
    uint8_t arena_[kArenaSize];
    size_t arenaUsed_ = 0;
};

// Parses the record's text into the state's nodes and expands the built-in functions. True when
// the text parsed and the result has the shape of a description; false for every error in the
// text (syntax, bad quotes or escapes, misuse of a function, arena exhausted).
bool ParseViewDescription(ViewParseState& state);

// Parses the record's text and makes the view it describes: enabled unless the record's item type
// has the disabled bit, framed by the record's rectangle, given the record and its argument lists.
// Null with parsed false when the text is no valid description or the view rejects its lists. A
// view kind without factory, or a factory that gives no view, raises CDAEError -7053.
CCustomView* CreateViewFromDescription(const uint8_t* record, bool& parsed);

// Reads the elements of one argument list in order. Every Take answers the next element when it
// has the kind asked for and raises CDAEError -7400 otherwise.
class CViewArgumentReader {
public:
    explicit CViewArgumentReader(const ViewNode* elements) : node_(elements) {}

    bool AtEnd() const { return node_ == nullptr; }
    // Kind of the next element; only valid when not at the end.
    int16_t NextKind() const { return node_->kind; }
    bool NextIs(int16_t kind) const { return node_ != nullptr && node_->kind == kind; }

    uint32_t TakeFourCharCode();
    int32_t TakeInteger();
    float TakeReal();
    int32_t TakeEnumeration();
    // The length-prefixed text, valid while the parse state lives.
    const uint8_t* TakeString();
    // Raises -7400: for an element that the reading class does not accept.
    [[noreturn]] static void Reject();

private:
    const ViewNode& Take(int16_t kind);
    const ViewNode* node_;
};

// The plug-in module's file version as "%d.%d.%d.%d" (zeros when it cannot be read); the buffer
// holds at least 24 bytes.
void GetModuleVersionText(char* buffer);
