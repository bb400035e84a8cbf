// The words of the view description language: a process-wide table from word to symbol, ordered by
// byte-wise comparison (case matters). A symbol is an enumeration word with its number, a view kind
// with the factory that makes a view of that kind, or a built-in function with its number. The
// table is filled at library initialisation (RegisterViewKeywords) and by the bridge, which adds
// its own view kind; words are never removed.
#pragma once

#include <cstddef>
#include <cstdint>

class CCustomView;
struct ViewNode;

// Makes one new view of a kind; null when it cannot be allocated.
using ViewFactory = CCustomView* (*)();

// Node kinds of a parsed description; a word's symbol class is the kind of its node.
enum ViewNodeKind : int16_t {
    kViewNodeMarker = 0,
    kViewNodeCharacter = 1,
    kViewNodeFourCharCode = 2,
    kViewNodeEnumeration = 3,
    kViewNodeViewKind = 4,
    kViewNodeFunction = 5,
    kViewNodeString = 6,
    kViewNodeInteger = 7,
    kViewNodeReal = 8,
    kViewNodeList = 9,
};

// Numbers of the enumeration words.
enum ViewWord : int32_t {
    kWordLeft = 0,
    kWordRight = 1,
    kWordTop = 2,
    kWordBottom = 3,
    kWordCenter = 4,
    kWordDefault = 5,
    kWordReverse = 6,
    kWordCyclical = 7,
    kWordPlate = 8,
    kWordNormal = 9,
    kWordClicked = 10,
    kWordDisabled = 11,
    kWordInversePlate = 12,
    kWordEditable = 13,
    kWordHorizontal = 14,
    kWordVertical = 15,
    kWordRound = 16,
    kWordSquare = 17,
    kWordFrame = 18,
    kWordGreen = 19,
    kWordDarkGreen = 20,
    kWordRed = 21,
    kWordDarkRed = 22,
    kWordBlue = 23,
    kWordDarkBlue = 24,
    kWordAmber = 25,
    kWordDarkAmber = 26,
    kWordASCII = 27,
};

// Numbers of the built-in functions.
enum ViewFunction : int32_t {
    kFunctionGetList = 0,
    kFunctionGetString = 1,
    kFunctionShortVersion = 2,
    kFunctionLongVersion = 3,
};

struct ViewSymbol {
    int16_t symbolClass;  // kViewNodeEnumeration, kViewNodeViewKind or kViewNodeFunction
    int32_t number;       // enumeration or function number
    ViewFactory factory;  // view kinds
};

// Enters or replaces an enumeration word (class 3) or a function (class 5); other classes are
// ignored. The length-prefixed forms take the word as one length byte followed by its characters.
void RegisterViewKeyword(const char* word, int16_t symbolClass, int32_t number);
void RegisterViewKeyword(const unsigned char* word, int16_t symbolClass, int32_t number);
// Enters or replaces a view kind.
void RegisterViewKind(const char* word, ViewFactory factory);
void RegisterViewKind(const unsigned char* word, ViewFactory factory);

// The symbol of a word of length characters; false when the word is not in the table.
bool FindViewSymbol(const char* word, size_t length, ViewSymbol& symbol);
// Looks up a length-prefixed word; when found, sets the node's kind and value and answers true.
bool LookUpViewKeyword(const unsigned char* word, ViewNode& node);

// Enters the library's own words: its view kinds, enumeration words and functions.
void RegisterViewKeywords();
