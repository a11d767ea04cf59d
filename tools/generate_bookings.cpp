// Writes a bookings file for trying out and measuring the reports:
//   finorak-bookings FILE [COUNT]
// COUNT defaults to 32767, the most a bookings file can hold.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "booking_generator.h"
#include "store/data_state.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [COUNT]\n", argv[0]);
        return 2;
    }
    long count = argc == 3 ? std::strtol(argv[2], nullptr, 10) : store::kMaxBookings;
    if (count < 0 || count > store::kMaxBookings) {
        std::fprintf(stderr, "COUNT must lie in 0..%d\n", store::kMaxBookings);
        return 2;
    }
    platform::IoResult code =
        tools::WriteGeneratedBookings(argv[1], static_cast<std::int32_t>(count));
    if (code != 0) std::fprintf(stderr, "%s: I/O error %d\n", argv[1], code);
    return code == 0 ? 0 : 1;
}
