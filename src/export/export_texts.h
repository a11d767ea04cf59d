// Texts shared by the export writers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "export/export_booking.h"
#include "platform/text.h"

namespace exports {

// Where the text of an export goes, a block at a time.
using TextConsumer = void (*)(std::string_view block, void* consumer);

// The text of an export as it is made: pieces are appended in place to a
// block of its own, without a call into the library for each, and every
// full block goes to the consumer, so that a year's file (some megabytes of
// short pieces) is never held whole. What is left goes when the writer is
// done.
struct TextWriter {
    TextConsumer consume;
    void* consumer;
    std::size_t used = 0;  // the bytes of block written and not yet handed on
    char block[1 << 16];

    TextWriter(TextConsumer to, void* context) : consume(to), consumer(context) {}
    // A writer that appends to text.
    explicit TextWriter(std::string& text);
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter() { Flush(); }

    void Flush() {
        if (used > 0) consume(std::string_view(block, used), consumer);
        used = 0;
    }
    // Room for count bytes, at most a block, at block + used.
    char* Room(std::size_t count) {
        if (sizeof block - used < count) Flush();
        return block + used;
    }
    void Add(char ch) {
        *Room(1) = ch;
        ++used;
    }
    void Add(std::string_view piece) {
        // An empty view may have no bytes to point at.
        if (piece.empty()) return;
        if (piece.size() > sizeof block - used) {
            Flush();
            if (piece.size() > sizeof block) return consume(piece, consumer);
        }
        std::memcpy(block + used, piece.data(), piece.size());
        used += piece.size();
    }
};

// An amount with two decimals and a decimal comma ("1234,50").
std::string DecimalComma(double value, int decimals = 2);
// DecimalComma's text appended to out.
void AppendDecimalComma(std::string& out, double value, int decimals = 2);
// An amount with two decimals and the point given, appended: the text of
// RealToText with that point.
void AppendAmount(TextWriter& out, double value, char point);
// A value written with as few decimals as it needs, with a decimal comma
// ("7", "7,5").
std::string ShortDecimalComma(double value);
// "Einnahme" for kind E, "Ausgabe" for kind A, otherwise the kind as stored.
std::string KindInWords(const ExportBooking& booking);
// The decimal digits of a whole number, with its sign, appended.
void AppendNumber(TextWriter& out, std::int32_t value);

// Windows-1252 form of a text of the books (code page 437); a character
// that Windows-1252 lacks becomes "?", control bytes stay as they are.
std::string Cp1252OfCp437(std::string_view cp437);
// Whether a byte of the books is a letter or digit in any language.
bool IsLetterOrDigit(char cp437);

}  // namespace exports
