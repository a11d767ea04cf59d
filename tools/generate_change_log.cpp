// finorak-long-log: writes books with a long change log into a folder, for
// timing the log's readers as whole processes (tools/bench-log-reader.sh):
// the master data FINORAK.STD, the bookings FINORAK.B93 and the log
// FINORAK.P93 of WRITES booking writes (default 100,000) after its first
// entry, all as the log says. Never writes over files that are there.
//   finorak-long-log FOLDER [WRITES]
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "long_change_log.h"
#include "sample_books.h"

namespace {

bool Write(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: finorak-long-log FOLDER [WRITES]\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    char* end = nullptr;
    long writes = argc == 3 ? std::strtol(argv[2], &end, 10) : 100000;
    if (argc == 3 && (*end != '\0' || writes < 0 || writes > 10000000)) {
        std::cerr << "finorak-long-log: WRITES is a count from 0 to 10000000\n";
        return 2;
    }
    for (const char* name : {"FINORAK.STD", "FINORAK.B93", "FINORAK.P93"})
        if (std::filesystem::exists(folder / name)) {
            std::cerr << "finorak-long-log: " << (folder / name).string() << " is there already\n";
            return 1;
        }
    store::MasterDataRecord master = tools::SampleMasterData();
    std::string_view masterData(reinterpret_cast<const char*>(master.bytes), sizeof master.bytes);
    tools::LongChangeLog books =
        tools::GenerateLongChangeLog(static_cast<std::int32_t>(writes), "FINORAK.B93", masterData);
    if (!Write(folder / "FINORAK.STD", masterData) ||
        !Write(folder / "FINORAK.B93", books.bookings) ||
        !Write(folder / "FINORAK.P93", books.log)) {
        std::cerr << "finorak-long-log: cannot write into " << folder.string() << "\n";
        return 1;
    }
    return 0;
}
