#include "store/trim_text.h"

namespace store {

namespace {
// No text of the program is longer than 80 characters.
constexpr std::size_t kLongestUsableText = 81;
}  // namespace

void TrimText(Text& text) {
    if (text.size() > kLongestUsableText) text.clear();
    std::size_t first = text.find_first_not_of(' ');
    if (first == Text::npos) {
        text.clear();
        return;
    }
    std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

}  // namespace store
