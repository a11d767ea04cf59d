#include "platform/printer/escp_commands.h"

#include <cstdint>

namespace platform {

namespace {

// How the parameters of a command are laid out after ESC and its byte.
enum class Params : std::uint8_t {
    Fixed,           // a fixed count of parameter bytes
    TabStops,        // ascending stops ended by NUL or a lower byte, count at most
    ChannelTabs,     // ESC b: a channel byte, then tab stops
    Counted,         // ESC ( c: nL nH, then that many bytes
    Graphics,        // ESC K L Y Z: nL nH, then that many columns of 8 dots
    NineBitImage,    // ESC ^: m nL nH, then two bytes per column
    BitImage,        // ESC *: m nL nH, then columns of 1, 3 or 6 bytes
    TabOrFixed,      // ESC C: n, or NUL and n
    UserCharacters,  // ESC &: NUL n m, then a0 a1 a2 and 3 × a1 bytes per character
    Raster,          // ESC .: c v h m nL nH, then the (maybe compressed) rows
};

struct CommandShape {
    Params params = Params::Fixed;
    std::uint8_t count = 0;  // parameter bytes for Fixed, most stops for tab stops
};

constexpr CommandShape Fixed(std::uint8_t count) { return {Params::Fixed, count}; }

// The parameters of every ESC/P and ESC/P 2 command; commands missing
// here take no parameter.
constexpr auto kShapes = [] {
    struct Table {
        CommandShape shape[256]{};
    } t;
    for (unsigned char c : std::string_view(" !%-+/3AIJNQRSUWahijklmpqrstwx\x19"))
        t.shape[c] = Fixed(1);
    for (unsigned char c : std::string_view("$?\\cef")) t.shape[c] = Fixed(2);
    t.shape[':'] = Fixed(3);
    t.shape['X'] = Fixed(3);
    t.shape['B'] = {Params::TabStops, 16};
    t.shape['D'] = {Params::TabStops, 32};
    t.shape['b'] = {Params::ChannelTabs, 16};
    t.shape['('] = {Params::Counted};
    for (unsigned char c : std::string_view("KLYZ")) t.shape[c] = {Params::Graphics};
    t.shape['^'] = {Params::NineBitImage};
    t.shape['*'] = {Params::BitImage};
    t.shape['C'] = {Params::TabOrFixed};
    t.shape['&'] = {Params::UserCharacters};
    t.shape['.'] = {Params::Raster};
    return t;
}();

std::size_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Total length when a header of header bytes (ESC and command included) is
// followed by data bytes, or 0 while incomplete.
std::size_t WithData(std::string_view bytes, std::size_t header, std::size_t data) {
    std::size_t total = header + data;
    return bytes.size() >= total ? total : 0;
}

// ESC & NUL n m: for each character from n to m a0 a1 a2, then a1 columns
// of three bytes.
std::size_t UserCharactersLength(std::string_view bytes) {
    if (bytes.size() < 5) return 0;
    std::size_t first = Byte(bytes, 3), last = Byte(bytes, 4), at = 5;
    for (std::size_t c = first; c <= last; ++c) {
        if (bytes.size() < at + 3) return 0;
        at += 3 + 3 * Byte(bytes, at + 1);
    }
    return bytes.size() >= at ? at : 0;
}

// ESC . c v h m nL nH: m rows of n dots, packed eight dots a byte; with c
// = 1 the rows are run-length coded, so the data is read to find its end.
std::size_t RasterLength(std::string_view bytes) {
    if (bytes.size() < 8) return 0;
    std::size_t dots = Byte(bytes, 6) + 256 * Byte(bytes, 7);
    std::size_t plain = Byte(bytes, 5) * ((dots + 7) / 8);
    if (Byte(bytes, 2) != 1) return WithData(bytes, 8, plain);
    std::size_t at = 8, decoded = 0;
    while (decoded < plain) {
        if (at >= bytes.size()) return 0;
        std::size_t counter = Byte(bytes, at++);
        if (counter < 128) {
            at += counter + 1;
            decoded += counter + 1;
        } else {
            at += 1;
            decoded += 257 - counter;
        }
    }
    return bytes.size() >= at ? at : 0;
}

// Tab stops from byte from on: the list ends at a NUL, at a stop not beyond
// the one before, or after the most stops; the ending byte belongs to it.
std::size_t TabStopsLength(std::string_view bytes, std::size_t from, std::size_t most) {
    std::size_t previous = 0;
    for (std::size_t at = from; at < bytes.size(); ++at) {
        std::size_t stop = Byte(bytes, at);
        if (stop == 0 || stop <= previous || at - from == most) return at + 1;
        previous = stop;
    }
    return 0;
}

std::size_t BytesPerColumn(std::size_t mode) {
    if (mode >= 71) return 6;
    if (mode >= 32) return 3;
    return 1;
}

}  // namespace

std::size_t EscpCommandLength(std::string_view bytes) {
    if (bytes.size() < 2) return 0;
    CommandShape shape = kShapes.shape[Byte(bytes, 1)];
    switch (shape.params) {
        case Params::Fixed: return WithData(bytes, 2, shape.count);
        case Params::TabStops: return TabStopsLength(bytes, 2, shape.count);
        case Params::ChannelTabs: return TabStopsLength(bytes, 3, shape.count);
        case Params::Counted:
            if (bytes.size() < 5) return 0;
            return WithData(bytes, 5, Byte(bytes, 3) + 256 * Byte(bytes, 4));
        case Params::Graphics:
            if (bytes.size() < 4) return 0;
            return WithData(bytes, 4, Byte(bytes, 2) + 256 * Byte(bytes, 3));
        case Params::NineBitImage:
            if (bytes.size() < 5) return 0;
            return WithData(bytes, 5, 2 * (Byte(bytes, 3) + 256 * Byte(bytes, 4)));
        case Params::BitImage:
            if (bytes.size() < 5) return 0;
            return WithData(
                bytes, 5, BytesPerColumn(Byte(bytes, 2)) * (Byte(bytes, 3) + 256 * Byte(bytes, 4)));
        case Params::TabOrFixed:
            if (bytes.size() < 3) return 0;
            return WithData(bytes, 2, Byte(bytes, 2) == 0 ? 2 : 1);
        case Params::UserCharacters: return UserCharactersLength(bytes);
        case Params::Raster: return RasterLength(bytes);
    }
    return 2;
}

}  // namespace platform
