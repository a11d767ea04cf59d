// The examination of the two data files during the directory dialog, and the
// small dialogs it shares with the directory prompt.
#pragma once

#include <cstdint>

#include "platform/files.h"

namespace frame {

// Each step gives true when its file is ready. Otherwise code > 0 is to be
// reported, and code 0 means the dialog simply begins again.
bool ProvideMasterDataFile(bool exists, platform::IoResult& code);
bool ProvideBookingsFile(platform::IoResult& code);

// The DirectoryPrompt window, titled with the year.
void OpenPromptWindow();

}  // namespace frame
