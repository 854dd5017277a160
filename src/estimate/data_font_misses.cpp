#include "estimate/data_font_misses.h"

namespace ks::estimate {
namespace {

std::u16string Text(const KsString& s) { return std::u16string(s.Data() ? s.Data() : u"", s.Length()); }

}  // namespace

bool KsDataFontMisses::Holds(const KsString& path, const KsString& name, int32_t type) {
    std::u16string current = Text(path);
    // Taken before the read that may follow: a change during that read
    // shows as another stamp next time.
    platform::FileStamp stamp = platform::StampOf(current);
    if (current != path_ || !stamp.SameSizeAndTime(stamp_)) {
        Forget();
        path_ = std::move(current);
        stamp_ = stamp;
        return false;
    }
    return names_.count({Text(name), type}) != 0;
}

void KsDataFontMisses::Add(const KsString& name, int32_t type) {
    if (units_ + name.Length() > kUnitLimit) Forget();
    if (names_.insert({Text(name), type}).second) units_ += name.Length();
}

void KsDataFontMisses::Forget() {
    names_.clear();
    units_ = 0;
}

}  // namespace ks::estimate
