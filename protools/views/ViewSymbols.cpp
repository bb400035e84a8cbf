/*
 * Keeps the word table as a function-local static map, built on first use, so words registered
 * during static initialisation find it ready. Every registration form passes through Enter, which
 * skips empty words and overwrites an existing entry; lookups copy the stored symbol out.
 */
#include "ViewSymbols.h"

#include <cstring>
#include <map>
#include <string>

#include "ViewDescription.h"

namespace {

std::map<std::string, ViewSymbol>& SymbolTable() {
    static std::map<std::string, ViewSymbol> table;  // std::string orders byte-wise
    return table;
}

// A null pointer gives the empty string; otherwise the first byte is the length, so a word holds
// at most 255 characters.
std::string PascalWord(const unsigned char* word) {
    return word ? std::string(reinterpret_cast<const char*>(word + 1), word[0]) : std::string();
}

void Enter(const std::string& word, const ViewSymbol& symbol) {
    // Empty words, including those from a null length-prefixed pointer, are never entered.
    if (word.empty()) return;
    SymbolTable()[word] = symbol;
}

void EnterKeyword(const std::string& word, int16_t symbolClass, int32_t number) {
    if (symbolClass != kViewNodeEnumeration && symbolClass != kViewNodeFunction) return;
    Enter(word, ViewSymbol{symbolClass, number, nullptr});
}

}  // namespace

void RegisterViewKeyword(const char* word, int16_t symbolClass, int32_t number) {
    if (word) EnterKeyword(word, symbolClass, number);
}

void RegisterViewKeyword(const unsigned char* word, int16_t symbolClass, int32_t number) {
    EnterKeyword(PascalWord(word), symbolClass, number);
}

void RegisterViewKind(const char* word, ViewFactory factory) {
    if (word) Enter(word, ViewSymbol{kViewNodeViewKind, 0, factory});
}

void RegisterViewKind(const unsigned char* word, ViewFactory factory) {
    Enter(PascalWord(word), ViewSymbol{kViewNodeViewKind, 0, factory});
}

// The length is explicit, so the word need not be zero-terminated.
bool FindViewSymbol(const char* word, size_t length, ViewSymbol& symbol) {
    const auto& table = SymbolTable();
    auto found = table.find(std::string(word, length));
    if (found == table.end()) return false;
    symbol = found->second;
    return true;
}

bool LookUpViewKeyword(const unsigned char* word, ViewNode& node) {
    ViewSymbol symbol;
    std::string text = PascalWord(word);
    if (!FindViewSymbol(text.data(), text.size(), symbol)) return false;
    // For a keyword the factory copied here is null; for a view kind the value is 0.
    node.kind = symbol.symbolClass;
    node.value = symbol.number;
    node.factory = symbol.factory;
    return true;
}
