// Writes every sound of the game as a 16-bit mono WAV file into the folder
// given. tools/sounds/make runs it and turns the long loops into OGG.
#include "ambience.h"
#include "effects.h"
#include "music.h"
#include "wav_file.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

// One output file and its recipe. A new sound needs only a new row in the table in main.
struct Made {
    const char* file;
    // Holds plain generators as well as lambdas that fix a generator's arguments, as the two
    // screams do.
    std::function<sounds::Samples()> make;
    float peak;  // of full scale: every file keeps headroom
    // Set for sounds whose end must run on into their start; a fade there would be heard as a dip
    // on each repeat.
    bool loops;
};

}  // namespace

// Stops at the first file that cannot be written and returns 1; the files made before it stay. A
// wrong argument count returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const Made made[] = {
        {"click.wav", sounds::click, 0.6f, false},
        {"tick.wav", sounds::tick, 0.55f, false},
        {"chomp.wav", sounds::chomp, 0.8f, false},
        {"splash.wav", sounds::splash, 0.6f, false},
        {"scream_man.wav", [] { return sounds::scream(220.0f, 1.0f); }, 0.7f, false},
        {"scream_woman.wav", [] { return sounds::scream(520.0f, 1.0f); }, 0.7f, false},
        {"win.wav", sounds::winJingle, 0.7f, false},
        {"lose.wav", sounds::loseJingle, 0.7f, false},
        {"water_above.wav", sounds::waterAbove, 0.7f, true},
        {"water_below.wav", sounds::waterBelow, 0.7f, true},
        {"music_menu.wav", sounds::menuMusic, 0.7f, true},
        {"music_play.wav", sounds::playMusic, 0.7f, true},
        {"music_reef.wav", sounds::reefMusic, 0.7f, true},
        {"music_harbour.wav", sounds::harbourMusic, 0.7f, true},
        {"music_storm.wav", sounds::stormMusic, 0.7f, true},
        {"water_harbour.wav", sounds::harbourWater, 0.7f, true},
        {"water_storm.wav", sounds::stormWater, 0.7f, true},
        {"thunder.wav", sounds::thunder, 0.75f, false},
    };
    for (const Made& m : made) {
        const std::string path = dir + "/" + m.file;
        sounds::Samples samples = m.make();
        // Fades the samples before they are scaled to the row's peak and converted to PCM.
        if (!m.loops) sounds::fadeEnd(samples, 0.03f);
        // The header must carry the rate the generators worked at, or every sound would play at
        // the wrong pitch and speed.
        if (!sounds::writeWav(path, sounds::toPcm(samples, m.peak), sounds::kRate)) {
            std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
