// The bookings as a table for German spreadsheets: UTF-8 with a byte order
// mark, semicolons, CR LF, decimal commas, dates as TT.MM.JJJJ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_booking.h"
#include "store/records.h"

namespace exports {

// The whole file, header row first.
std::string CsvOfBookings(const std::vector<ExportBooking>& bookings,
                          const store::MasterDataRecord& master, std::int16_t year);

}  // namespace exports
