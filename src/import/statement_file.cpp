/*
 * Reads statement bytes in pieces and wraps them as a ByteSource, so that a reader need not know
 * whether they come from a file or from memory. A file is opened, read and closed through its
 * StatementFile, and the name stored on opening heads the later read messages. Both sources report
 * the end by giving 0 bytes; the file source gives -1 after a failure.
 */
#include "import/statement_file.h"

#include <algorithm>

#include "platform/cp437.h"
#include "store/file_problems.h"

namespace import {

bool OpenStatementFile(const std::string& utf8Name, StatementFile& statement,
                       std::string& message) {
    statement.name = utf8Name;
    platform::Assign(statement.file, platform::Utf8ToCp437(utf8Name));
    // Record size 1 makes BlockRead count in bytes.
    platform::IoResult code = platform::Reset(statement.file, 1, platform::OpenMode::ReadOnly);
    if (code == 0) return true;
    // Only a regular file opens; 5 is also what a folder or a device gives.
    message = utf8Name + ": " +
              (code == platform::kAccessDenied
                   ? std::string("keine lesbare Datei (ein Verzeichnis, ein Gerät oder ohne "
                                 "Leserecht)")
                   : store::FileProblem(code));
    return false;
}

bool ReadStatementPiece(StatementFile& statement, char* buffer, std::size_t size, std::size_t& done,
                        std::string& message) {
    platform::IoResult code = platform::BlockRead(statement.file, buffer, size, done);
    // Reaching the end is no failure: done tells how many bytes still came.
    if (code == 0 || (code == platform::kReadBeyondEnd)) return true;
    message = statement.name + ": " + store::FileProblem(code);
    return false;
}

void CloseStatementFile(StatementFile& statement) { platform::Close(statement.file); }

ByteSource SourceOfFile(StatementFile& statement, std::string& message) {
    // Captures by reference, so statement and message must outlive the source and the file must
    // stay open while it is used.
    return [&statement, &message](char* buffer, std::size_t size) -> long {
        std::size_t done = 0;
        if (!ReadStatementPiece(statement, buffer, size, done, message)) return -1;
        return static_cast<long>(done);
    };
}

ByteSource SourceOfBytes(std::string_view bytes) {
    // The position is held in the function object itself, so a copy of the source reads on
    // independently from where it was copied.
    return [bytes, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> long {
        // The minimum keeps at within bytes; once all is given, n is 0, which is the end mark.
        std::size_t n = std::min(size, bytes.size() - at);
        std::copy_n(bytes.data() + at, n, buffer);
        at += n;
        return static_cast<long>(n);
    };
}

}  // namespace import
