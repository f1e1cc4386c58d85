#pragma once
// Text through one TrueType font baked at start-up: Latin-1 and every other
// character the string tables use (a new language's letters come with its
// table). Sizes scale the baked glyphs; a character not baked draws as '?'.
#include "platform/render/ui_atlas.h"
#include "platform/render/ui_batch.h"
#include "platform/ui/rect_transform.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Font {
public:
    // `relative` in the data folder; empty when the file cannot be read, is
    // not a font this build shipped (stb_truetype trusts its input, see
    // device/shipped_files.h) or holds no usable font, and `why` says which.
    // The glyphs go into the atlas's font square.
    static std::unique_ptr<Font> load(UiAtlas& atlas, const std::string& dataDir, const std::string& relative,
                                      std::string* why = nullptr, const std::set<std::uint32_t>& characters = {});
    // The same font's measures without a texture, for layout checks.
    static std::unique_ptr<Font> measure(const std::string& dataDir, const std::string& relative,
                                         std::string* why = nullptr, const std::set<std::uint32_t>& characters = {});
    // The same from a file's bytes already read (the fuzz target's way in).
    static std::unique_ptr<Font> measureBytes(const std::string& bytes, std::string* why = nullptr);
    // Whether `codepoint` was baked and the font file has a glyph for it.
    bool covers(std::uint32_t codepoint) const;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float lineWidth(std::string_view line, float size) const;
    // From the top of one line to the next's, at `size`.
    float lineHeight(float size) const { return (ascent_ + descent_) * size / bakedSize_; }
    // Words wrapped to `width`; explicit line breaks kept.
    std::vector<std::string> wrap(std::string_view text, float size, float width) const;
    // The size `text` is drawn at in a box: `size`, or, when its wrapped lines
    // run over the box, the largest smaller size at which they do not (never cut).
    float fitSize(std::string_view text, float size, glm::vec2 box) const;
    // Centred in `rect` both ways, wrapped and shrunk to fit (fitSize).
    void drawInRect(UiBatch& batch, std::string_view text, float size, const ScreenRect& rect, glm::vec4 color) const;
    void drawLine(UiBatch& batch, std::string_view line, float size, glm::vec2 baselineStart, glm::vec4 color) const;

private:
    struct Glyph {
        glm::vec2 uvMin, uvMax;  // in the atlas
        glm::vec2 offset, size;  // at the baked size, from the pen
        float advance = 0;
    };
    Font() = default;
    // The glyphs baked into `alpha` (kFontSize square), their uvs within it.
    static std::unique_ptr<Font> bake(const std::string& dataDir, const std::string& relative,
                                      const std::set<std::uint32_t>& characters, std::vector<unsigned char>& alpha,
                                      std::string* why);
    static std::unique_ptr<Font> bakeBytes(const std::string& bytes, const std::set<std::uint32_t>& characters,
                                           std::vector<unsigned char>& alpha, std::string* why);
    const Glyph* glyph(std::uint32_t codepoint) const;

    GLuint texture_ = 0;
    float bakedSize_ = 0;
    float ascent_ = 0, descent_ = 0;
    std::vector<std::uint32_t> codepoints_;  // sorted; glyphs_ in the same order
    std::vector<Glyph> glyphs_;
    std::vector<bool> inFile_;  // the font file has the glyph (else it drew its "missing" box)
};

// The next UTF-8 code point of `text` from `i` (advanced); malformed bytes read as '?'.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& i);

}  // namespace tb
