// What the export reads: the data files of one year, opened read-only, and
// the bookings chosen for the period.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_booking.h"
#include "platform/text.h"
#include "store/records.h"

namespace exports {

struct ExportRequest {
    Text directory;  // the data directory as normalised, DOS view
    std::int16_t year = 0;
    Text yearText;  // its third and fourth digit
    std::int16_t firstKey = 101, lastKey = 1231;
};

struct ExportData {
    store::MasterDataRecord master{};
    std::vector<store::BookingRecord> records;  // record 0 and every booking of the file
    std::vector<ExportBooking> bookings;        // those chosen
    std::vector<std::string> warnings;          // German, UTF-8, one line each
};

// Reads both files of the request and chooses the bookings; false with a
// German message (UTF-8) when a file is missing or cannot be read. Faulty
// bookings are chosen all the same and named in a warning each, and so is a
// directory that the program has open at the moment.
bool ReadExportData(const ExportRequest& request, ExportData& data, std::string& message);

// Reads the master data of the directory alone; false with a German message.
bool ReadExportMasterData(const Text& directory, store::MasterDataRecord& master,
                          std::string& message);

// Writes text safely to the file named (a new file, synced, renamed into
// place); false with a German message.
bool WriteExportFile(const std::string& utf8Name, const std::string& text, std::string& message);

}  // namespace exports
