/*
 * Carries a run's seed and settings between the command line and session recordings. A script that
 * is a recording supplies its header's values, and a run that records but still has no seed draws
 * one. Both steps fill only a missing seed, so the header has to be applied before the draw, or a
 * drawn number would displace the recorded one.
 */
#include "platform/app/recording_options.h"

#include "platform/app/options.h"
#include "platform/driver/session_recorder.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tb {
namespace {

// The header is at the top; a script larger than this is read no further here.
constexpr std::size_t kHeaderBytes = 64 * 1024;

std::uint64_t drawSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Status applyRecordingHeader(AppOptions& o) {
    std::error_code ec;
    if (!o.script.empty() && o.script != "-" && std::filesystem::is_regular_file(o.script, ec)) {
        std::ifstream in(o.script, std::ios::binary);
        std::string head(kHeaderBytes, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // A script shorter than the buffer ends the read early, so the count read cuts off the
        // zero padding before parsing.
        head.resize(static_cast<std::size_t>(in.gcount()));
        RecordingHeader header;
        std::string why;
        if (!readRecordingHeader(head, header, why))
            return Status::failure(fmt::format("the script {} cannot be replayed: {}", o.script, why));
        if (header.isRecording) {
            if (!o.seed && header.hasSeed) o.seed = header.seed;
            o.adCardsCloseThemselves = !header.cardsWaitForTap;
            // Recorded settings go first and the command line's follow: a recorded a=1 and a given
            // a=2 become a=1, a=2.
            header.sets.insert(header.sets.end(), o.sets.begin(), o.sets.end());
            o.sets = std::move(header.sets);
        }
    }
    return success();
}

void drawSeedIfRecording(AppOptions& o, bool pageRing) {
    // The remainder keeps a drawn seed below 10^19, so it has at most 19 digits.
    if ((pageRing || !o.recordPath.empty() || !o.lastSessionPath.empty()) && !o.seed)
        o.seed = drawSeed() % 10000000000000000000ull;
}

std::string lastSessionPathBeside(const std::string& logPath) {
    if (logPath.empty()) return {};
    return (std::filesystem::path(logPath).parent_path() / "last-session").string();
}

}  // namespace tb
