#include "engine/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character at bytes[i] and, in `length`, the bytes it takes. An ill-formed part reads as
// U+FFFD and takes its maximal length: the lead byte and the continuation bytes that still fit.
char32_t decode(std::string_view bytes, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t follow = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        follow = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return kReplacement;
    }
    for (std::size_t k = 0; k < follow; ++k) {
        const std::size_t at = i + 1 + k;
        if (at >= bytes.size()) return kReplacement;
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < (k == 0 ? low : 0x80) || byte > (k == 0 ? high : 0xBF)) return kReplacement;
        value = (value << 6) | (byte & 0x3F);
        ++length;
    }
    return value;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string escape(char32_t c) {
    switch (c) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
    }
    char text[12];
    if (c < 0x80)
        std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(c));
    else
        std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(c));
    return text;
}

}  // namespace

std::string validUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0, length = 0; i < bytes.size(); i += length)
        append(text, decode(bytes, i, length));
    return text;
}

std::string typedLine(std::string_view text, std::size_t limit) {
    std::string line;
    std::size_t characters = 0;
    for (std::size_t i = 0, length = 0; i < text.size() && (limit == 0 || characters < limit);
         i += length) {
        const char32_t c = decode(text, i, length);
        if (isControl(c)) continue;
        append(line, c);
        ++characters;
    }
    return line;
}

std::string logLine(std::string_view text, std::size_t maxBytes) {
    // Nearly every line is short printable ASCII: it stays as it is.
    const bool plain =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (plain && (maxBytes == 0 || text.size() <= maxBytes)) return std::string(text);
    constexpr std::string_view kCut = "...";
    std::string line;
    std::vector<std::size_t> starts;  // where each character or escape begins in `line`
    std::string piece;
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        const char32_t c = decode(text, i, length);
        piece.clear();
        if (isControl(c))
            piece = escape(c);
        else
            append(piece, c);
        if (maxBytes > 0 && line.size() + piece.size() > maxBytes) {
            // Whole characters and escapes only, with room for the mark.
            while (!starts.empty() && line.size() + kCut.size() > maxBytes) {
                line.resize(starts.back());
                starts.pop_back();
            }
            return line + std::string(kCut);
        }
        if (maxBytes > 0) starts.push_back(line.size());
        line += piece;
    }
    return line;
}

}  // namespace platform
