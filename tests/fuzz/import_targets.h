// The readers of the bank statement import as fuzz targets: the rules file,
// bank CSV under two layouts, and camt.053.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

void ImportRulesReader(const std::uint8_t* data, std::size_t size);
void BankCsvReader(const std::uint8_t* data, std::size_t size);
void CamtReader(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
