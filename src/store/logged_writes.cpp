// What the log says of the writes it holds: which of them are done, the
// lists of the sorts, the references of the new bookings.
#include <algorithm>
#include <charconv>

#include "store/change_log_file.h"
#include "store/data_state.h"

namespace store {

// The whole text must be the number: "12x", an empty text and "+5" are refused. After a refusal
// number may still have changed ("12x" leaves 12), so callers use it on true only.
bool LoggedNumber(std::string_view text, std::int32_t& number) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

namespace {

bool IsWrite(const LogEntry& entry) {
    return IsBookingWrite(entry) || entry.kind == kLogSort || entry.kind == kLogMasterData;
}

// The index of the entry with this sequence number, searched from the end
// of entries[0, before); entries.size() when there is none.
std::size_t IndexOfSequence(const std::vector<LogEntry>& entries, std::size_t before,
                            std::int32_t sequence) {
    for (std::size_t j = before; j-- > 0;)
        if (entries[j].sequence == sequence) return j;
    return entries.size();
}

}  // namespace

bool IsBookingWrite(const LogEntry& entry) {
    return entry.kind == kLogNewBooking || entry.kind == kLogChangedBooking ||
           entry.kind == kLogDeletedBooking;
}

// Reads the list by commas, "-" standing for an empty one. An entry that is no number from 1 to
// kMaxBookings is kept as 0, so the ones behind it hold their positions: "3,x,1" gives 3, 0, 1 and
// false.
bool SortMovesOf(const LogEntry& entry, std::vector<std::int16_t>& oldNumberOfNew) {
    oldNumberOfNew.clear();
    std::string_view list = entry.Field("alt");
    bool readable = true;
    for (std::size_t pos = 0; list != "-" && pos < list.size();) {
        std::size_t comma = std::min(list.find(',', pos), list.size());
        std::int32_t number = 0;
        if (!LoggedNumber(list.substr(pos, comma - pos), number) || number < 1 ||
            number > kMaxBookings) {
            number = 0;
            readable = false;
        }
        oldNumberOfNew.push_back(static_cast<std::int16_t>(number));
        pos = comma + 1;
    }
    return readable;
}

// Reads a place such as "2/5" into i = 2 and k = 5. Both can be written even when the result is
// false.
bool BatchPlace(const LogEntry& entry, std::int32_t& i, std::int32_t& k) {
    std::string_view place = entry.Field(kBatchKey);
    std::size_t slash = place.find('/');
    return slash != std::string_view::npos && LoggedNumber(place.substr(0, slash), i) &&
           LoggedNumber(place.substr(slash + 1), k) && i >= 1 && i <= k;
}

// One pass in log order, giving a flag for each entry's index. A single write is done as soon as
// it is read, a batch only at its last entry, and a later failure entry takes the flags back.
std::vector<bool> WritesDone(const LogCheck& check) {
    const std::vector<LogEntry>& entries = check.entries;
    std::vector<bool> done(entries.size(), false);
    std::size_t batchStart = 0;  // where the batch being read began
    std::int32_t batchNext = 0;  // the place its next entry must have, 0 outside a batch
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const LogEntry& entry = entries[n];
        std::int32_t i = 0, k = 0;
        bool inBatch = entry.kind == kLogNewBooking && BatchPlace(entry, i, k);
        // Place 1 starts afresh even in the middle of another batch, whose entries then stay not
        // done. A batch of one, "1/1", starts and ends on the same entry.
        if (inBatch && i == 1) {
            batchStart = n;
            batchNext = 1;
        }
        if (inBatch && i == batchNext) {
            // A batch counts once its last entry is there.
            batchNext = i == k ? 0 : i + 1;
            if (i == k) std::fill(done.begin() + batchStart, done.begin() + n + 1, true);
            continue;
        }
        // Whatever does not continue the batch ends it: after 1/3, 2/3 and a sort, a 3/3 no longer
        // counts, because no place equals 0.
        batchNext = 0;
        if (!inBatch && IsWrite(entry)) done[n] = true;
        std::int32_t failed = 0;
        if (entry.kind != kLogFailed || !LoggedNumber(entry.Field("eintrag"), failed)) continue;
        // Only entries in front of the failure are searched, the nearest first.
        std::size_t j = IndexOfSequence(entries, n, failed);
        if (j == entries.size()) continue;
        std::size_t first = j;
        // A failure naming a batch's last entry takes back the whole batch: with k = 3 and j = 7,
        // entries 5 to 7. The test of j + 1 against k keeps the unsigned subtraction from
        // wrapping. A failure naming an earlier place clears that entry alone.
        if (entries[j].kind == kLogNewBooking && BatchPlace(entries[j], i, k) && i == k &&
            j + 1 >= static_cast<std::size_t>(k))
            first = j + 1 - static_cast<std::size_t>(k);
        std::fill(done.begin() + first, done.begin() + j + 1, false);
    }
    return done;
}

// Gives the references in log order, with the booking number each entry was logged with; later
// sorts and deletions are not followed here.
std::vector<LoggedReference> LoggedReferences(const LogCheck& check) {
    std::vector<LoggedReference> references;
    std::vector<bool> done = WritesDone(check);
    for (std::size_t n = 0; n < check.entries.size(); ++n) {
        const LogEntry& entry = check.entries[n];
        Text reference;
        std::int32_t number = 0;
        if (!done[n] || entry.kind != kLogNewBooking || !LoggedNumber(entry.Field("nr"), number) ||
            !BytesOfHex(entry.Field(kReferenceKey), reference) || reference.empty())
            continue;
        references.push_back({static_cast<std::int16_t>(number), reference});
    }
    return references;
}

IoResult ReadLoggedReferences(std::vector<LoggedReference>& references) {
    references.clear();
    Text content;
    IoResult code = ReadFileBytes(ChangeLogPath(), content);
    // A missing log counts as one without references; another read error returns its code with the
    // list empty.
    if (code == platform::kFileNotFound) return 0;
    if (code == 0) references = LoggedReferences(CheckLog(content));
    return code;
}

}  // namespace store
