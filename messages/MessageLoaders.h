#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>

// One (key, text) pair of a message table.
struct MessagePair {
    const char* key;
    const char* text;
};

namespace messageTables {

constexpr std::size_t textLength(const char* text)
{
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

template <std::size_t N>
constexpr std::size_t packedSize(const MessagePair (&table)[N])
{
    std::size_t size = 0;
    for (const MessagePair& pair : table) size += textLength(pair.key) + 1 + textLength(pair.text) + 1;
    return size;
}

template <std::size_t Size, std::size_t N>
constexpr std::array<char, Size> pack(const MessagePair (&table)[N])
{
    std::array<char, Size> texts{};
    std::size_t at = 0;
    for (const MessagePair& pair : table) {
        for (const char* c = pair.key; *c != '\0'; ++c) texts[at++] = *c;
        texts[at++] = '\0';
        for (const char* c = pair.text; *c != '\0'; ++c) texts[at++] = *c;
        texts[at++] = '\0';
    }
    return texts;
}

// A table's keys and texts in one array, "key\0text\0key\0text\0...", made by
// the compiler; the table itself is only read while compiling. Kept as arrays
// of pointers, the tables cost the loader a relocation for each key and text
// (nine in ten of the program's own) and some 76 written pages at every start.
template <const auto& table>
struct Packed {
    static constexpr std::size_t size = packedSize(table);
    static constexpr std::array<char, size> texts = pack<size>(table);
};

}  // namespace messageTables

// Writes the pairs of `table` (a constexpr table) into a catalogue's texts by key,
// in order; a later pair replaces the text of an earlier one with the same key.
template <const auto& table>
void loadMessageTable(std::map<std::string, std::string>& catalogue)
{
    using Packed = messageTables::Packed<table>;
    const char* at = Packed::texts.data();
    const char* const end = at + Packed::size;
    while (at != end) {
        const char* const key = at;
        at += std::strlen(at) + 1;
        const char* const text = at;
        at += std::strlen(at) + 1;
        catalogue[key] = text;
    }
}

// The languages with their loaders: the English tables first, then one table per
// message set and language, each in messages/<set>_<code>.cpp.
#define KW_MESSAGE_LANGUAGES(X)                                                                            \
    X(en_US) X(ar) X(ca_ES) X(cs_CZ) X(da_DK) X(de_DE) X(el_GR) X(es_ES) X(fi_FI) X(fr_FR) X(he_IL) X(hu_HU) \
    X(id_ID) X(it_IT) X(ja_JP) X(ko_KR) X(ms_MY) X(nb_NO) X(nl_NL) X(pl_PL) X(pt_BR) X(pt_PT) X(ro_RO)     \
    X(ru_RU) X(sv_SE) X(th_TH) X(tl_PH) X(tr_TR) X(uk_UA) X(vi_VN) X(zh_CN) X(zh_TW)

#define KW_DECLARE_LOADERS(code)                                            \
    void loadInstallerMessages_##code(std::map<std::string, std::string>&); \
    void loadWebMessages_##code(std::map<std::string, std::string>&);       \
    void loadCommonMessages_##code(std::map<std::string, std::string>&);
KW_MESSAGE_LANGUAGES(KW_DECLARE_LOADERS)
#undef KW_DECLARE_LOADERS
