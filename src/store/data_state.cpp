#include "store/data_state.h"

#include <algorithm>

namespace store {

MasterDataRecord* MasterData = nullptr;
BookingRecord BookingBuffer = BlankBooking();
std::int16_t BookingCount = 0;
std::int16_t Year = 0;
Text YearText;
Text DataDirectory;
Text MasterDataPath;
Text BookingsPath;
platform::DosFile MasterDataFile;
platform::DosFile BookingsFile;

platform::IoResult ReopenBookingsFile() {
    // Every booking is on the disk once written, so the close can lose nothing.
    return platform::Reset(BookingsFile, kBookingSize);
}

void InitDataState() {
    // Closing a file that is not open changes nothing.
    platform::Close(MasterDataFile);
    platform::Close(BookingsFile);
    MasterDataFile = {};
    BookingsFile = {};
    BookingBuffer = BlankBooking();
    BookingCount = 0;
    Year = 0;
    YearText.clear();
    DataDirectory.clear();
    MasterDataPath.clear();
    BookingsPath.clear();
}

Text MasterField(TextField field) { return GetField(MasterData->bytes, field); }

void SetMasterField(TextField field, std::string_view text) {
    SetField(MasterData->bytes, field, text);
}

Text BookingField(TextField field) { return GetField(BookingBuffer.bytes, field); }

void SetBookingField(TextField field, std::string_view text) {
    SetField(BookingBuffer.bytes, field, text);
}

std::int16_t BookingCountOfRecords(std::int32_t records) {
    // Record 0 is reserved; a file too short to hold it counts no booking.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(records - 1, 0, kMaxBookings));
}

}  // namespace store
