#pragma once
// Real file operations in a temp folder, with one chosen change to the disk
// failing or "killing the process", so a test can walk a save through every
// step at which it can go wrong.
#include "platform/prefs/posix_file_ops.h"

#include <functional>
#include <string>
#include <vector>

namespace tb {

class FaultyFileOps final : public FileOps {
public:
    // Change number `n` (0-based, counting from now) fails with `error`; the
    // ones after it go through. A failing write leaves half its bytes behind.
    void failOperation(int n, std::errc error);
    // Change `n` and every one after it fail: a read-only folder, a full disk.
    void failFrom(int n, std::errc error);
    // The process dies during change `n`: a write gets half its bytes out,
    // any other change does not happen, and nothing after it happens at all.
    void crashAt(int n);
    // Runs after each read, as another writer might between two steps.
    void afterEachRead(std::function<void(const std::string& path)> hook) { afterRead_ = std::move(hook); }
    // No faults, and the count starts again.
    void reset();

    bool faultHit() const { return faultHit_; }
    // What was asked for, in order, e.g. "rename a.tmp a"; failed ones too.
    const std::vector<std::string>& changes() const { return changes_; }

    std::error_code readFile(const std::string& path, std::string& out, FileId& id) override;
    bool exists(const std::string& path) override;
    std::error_code idOf(const std::string& path, FileId& id) override;
    std::error_code followLinks(const std::string& path, std::string& resolved) override;
    std::error_code lock(const std::string& path, std::unique_ptr<FileLock>& held) override;
    std::vector<std::string> namesIn(const std::string& dir) override;
    std::error_code makeFolders(const std::string& dir, std::vector<std::string>& made) override;
    std::error_code writeFile(const std::string& path, std::string_view bytes) override;
    std::error_code syncFile(const std::string& path) override;
    std::error_code cloneFile(const std::string& from, const std::string& to) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code remove(const std::string& path) override;
    std::error_code syncFolder(const std::string& dir) override;

private:
    enum class Mode { None, FailOne, FailFrom, Crash };
    // Runs `real` unless this change is to fail; `torn` is what a write
    // leaves on disk when it fails half-way.
    std::error_code change(std::string what, const std::function<std::error_code()>& real,
                           const std::function<void()>& torn = {});

    PosixFileOps real_;
    Mode mode_ = Mode::None;
    int target_ = 0;
    std::errc error_ = std::errc::io_error;
    bool faultHit_ = false;
    bool dead_ = false;
    std::vector<std::string> changes_;
    std::function<void(const std::string&)> afterRead_;
};

}  // namespace tb
