/*
 * Gives store file errors their texts through one shared error category, and cuts a path down to
 * its parent folder.
 */
#include "platform/prefs/file_ops.h"

#include <fmt/format.h>

namespace tb {
namespace {

class StoreFileCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "store file"; }
    std::string message(int value) const override {
        switch (static_cast<StoreFileError>(value)) {
            case StoreFileError::NotRegular: return "not a regular file";
            case StoreFileError::TooLarge:
                return fmt::format("larger than {} KiB, far more than a store holds", kMaxStoreBytes / 1024);
        }
        // An error code can carry any int, so a value with no case above ends here.
        return "unknown problem";
    }
};

}  // namespace

std::string parentFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a" gives "/" rather than an empty string; "x/a" gives "x".
    return slash == 0 ? "/" : path.substr(0, slash);
}

const std::error_category& storeFileCategory() {
    // Categories compare by address, so every caller must get this one object.
    static const StoreFileCategory category;
    return category;
}

}  // namespace tb
