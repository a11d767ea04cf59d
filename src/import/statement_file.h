// A statement file read in pieces, so that a large statement never lies in
// memory whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "import/statement_entry.h"
#include "platform/files/files.h"

namespace import {

struct StatementFile {
    std::string name;  // as given, UTF-8, for messages
    platform::DosFile file;
};

// Opens an existing regular file; false with a German message.
bool OpenStatementFile(const std::string& utf8Name, StatementFile& statement, std::string& message);
// The next piece, done 0 at the end; false with a German message.
bool ReadStatementPiece(StatementFile& statement, char* buffer, std::size_t size, std::size_t& done,
                        std::string& message);
void CloseStatementFile(StatementFile& statement);

// The bytes of the open file in order; a failure is put into message.
ByteSource SourceOfFile(StatementFile& statement, std::string& message);
// The bytes given, which must outlive the source.
ByteSource SourceOfBytes(std::string_view bytes);

}  // namespace import
