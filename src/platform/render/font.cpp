/*
 * Bakes a TrueType font once at a fixed pixel height, then lays out and draws text by scaling
 * those glyphs. load, measure and measureBytes all pass through bakeBytes, which builds the
 * metrics and glyph lists; load then hands the pixels to the atlas and moves the texture
 * coordinates there. Text is decoded by nextCodepoint and looked up by glyph, so measuring and
 * drawing see the same characters. wrap rests on lineWidth, fitSize on wrap, and drawInRect uses
 * all three before drawLine adds the quads.
 */
#include "platform/render/font.h"

#include "platform/device/data_file.h"
#include "platform/device/shipped_files.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>

namespace tb {

namespace {
constexpr int kAtlasSize = UiAtlas::kFontSize;
constexpr float kBakedSize = 56.0f;
// Baked whatever the caller lists. The range must keep '?' (63), which glyph() falls back to
// without a further check.
constexpr std::uint32_t kFirst = 32, kLast = 255;
}  // namespace

// Needs i < s.size(). It moves i on by at least one byte even on bad input, so loops over a text
// end.
std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return '?';
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three bytes to
    // follow. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9, an e with an acute accent.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is read again as the start of the next
        // character.
        if ((byte(i) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::unique_ptr<Font> Font::bake(const std::string& dataDir, const std::string& relative,
                                 const std::set<std::uint32_t>& characters, std::vector<unsigned char>& alpha,
                                 std::string* why) {
    const Result<std::string> read = readDataFile(dataDir, relative, DataKind::Font);
    if (!read) {
        if (why) *why = read.error();
        return nullptr;
    }
    return bakeBytes(read.value(), characters, alpha, why);
}

std::unique_ptr<Font> Font::bakeBytes(const std::string& bytes, const std::set<std::uint32_t>& characters,
                                      std::vector<unsigned char>& alpha, std::string* why) {
    const auto fail = [&](std::string what) {
        if (why) *why = std::move(what);
        return nullptr;
    };
    // Must come before the first stb call, which would parse the bytes whatever they are.
    if (!isShippedFile(bytes)) return fail(kNotShipped);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return fail("not a TrueType font");

    // The set sorts the codes and drops duplicates. codes, packed, codepoints_, glyphs_ and
    // inFile_ keep this order, so one index serves them all, and the binary searches depend on it.
    std::set<std::uint32_t> wanted = characters;
    for (std::uint32_t cp = kFirst; cp <= kLast; ++cp) wanted.insert(cp);
    wanted.erase(wanted.begin(), wanted.lower_bound(kFirst));  // no control characters
    std::vector<int> codes(wanted.begin(), wanted.end());
    alpha.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    std::vector<stbtt_packedchar> packed(codes.size());
    stbtt_pack_range range{};
    range.font_size = kBakedSize;
    range.array_of_unicode_codepoints = codes.data();
    range.num_chars = static_cast<int>(codes.size());
    range.chardata_for_range = packed.data();
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) return fail("out of memory");
    stbtt_PackSetOversampling(&pack, 2, 2);
    const int ok = stbtt_PackFontRanges(&pack, data, 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (!ok) return fail("its glyphs do not fit the font square");

    std::unique_ptr<Font> font(new Font());
    font->codepoints_.assign(wanted.begin(), wanted.end());
    font->bakedSize_ = kBakedSize;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The scale makes ascent minus descent 56 pixels, and stb gives descent as a negative number,
    // so it is negated below. lineHeight(size) therefore comes out as size itself, up to rounding;
    // the line gap is left out.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    font->ascent_ = static_cast<float>(ascent) * scale;
    font->descent_ = static_cast<float>(-descent) * scale;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        stbtt_aligned_quad q;
        // The pen starts at zero for each glyph, so after the call x is the glyph's advance and
        // the quad's corner is its offset from the pen.
        float x = 0, y = 0;
        stbtt_GetPackedQuad(packed.data(), kAtlasSize, kAtlasSize, static_cast<int>(k), &x, &y, &q, 0);
        font->glyphs_.push_back({{q.s0, q.t0}, {q.s1, q.t1}, {q.x0, q.y0}, {q.x1 - q.x0, q.y1 - q.y0}, x});
        font->inFile_.push_back(stbtt_FindGlyphIndex(&info, codes[k]) != 0);
    }
    return font;
}

std::unique_ptr<Font> Font::measure(const std::string& dataDir, const std::string& relative, std::string* why,
                                    const std::set<std::uint32_t>& characters) {
    std::vector<unsigned char> alpha;
    return bake(dataDir, relative, characters, alpha, why);
}

std::unique_ptr<Font> Font::measureBytes(const std::string& bytes, std::string* why) {
    std::vector<unsigned char> alpha;
    return bakeBytes(bytes, {}, alpha, why);
}

std::unique_ptr<Font> Font::load(UiAtlas& atlas, const std::string& dataDir, const std::string& relative,
                                 std::string* why, const std::set<std::uint32_t>& characters) {
    std::vector<unsigned char> alpha;
    std::unique_ptr<Font> font = bake(dataDir, relative, characters, alpha, why);
    if (!font) return nullptr;
    std::vector<unsigned char> rgba(alpha.size() * 4, 255);
    for (std::size_t k = 0; k < alpha.size(); ++k) rgba[k * 4 + 3] = alpha[k];
    const AtlasRegion square = atlas.setFont(rgba.data());
    font->texture_ = square.texture;
    // bakeBytes left the uvs relative to the font's own square; they must be moved exactly once,
    // or they would be mapped twice.
    for (Glyph& g : font->glyphs_) {
        g.uvMin = square.at(g.uvMin);
        g.uvMax = square.at(g.uvMax);
    }
    return font;
}

const Font::Glyph* Font::glyph(std::uint32_t cp) const {
    auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), cp);
    if (it == codepoints_.end() || *it != cp) it = std::lower_bound(codepoints_.begin(), codepoints_.end(), '?');
    return &glyphs_[static_cast<std::size_t>(it - codepoints_.begin())];
}

// Unlike glyph(), there is no fallback: a code baked as the missing box gives false.
bool Font::covers(std::uint32_t cp) const {
    const auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), cp);
    return it != codepoints_.end() && *it == cp && inFile_[static_cast<std::size_t>(it - codepoints_.begin())];
}

float Font::lineWidth(std::string_view line, float size) const {
    float width = 0;
    for (std::size_t i = 0; i < line.size();) width += glyph(nextCodepoint(line, i))->advance;
    return width * size / bakedSize_;
}

std::vector<std::string> Font::wrap(std::string_view text, float size, float width) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets an empty text give one empty line, and a text ending in a line break give an
    // empty last line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line;
        std::string_view para = text.substr(start, end - start);
        std::size_t w = 0;
        while (w < para.size()) {
            std::size_t next = para.find(' ', w);
            if (next == std::string_view::npos) next = para.size();
            const std::string word(para.substr(w, next - w));
            std::string joined = line;
            if (!joined.empty()) joined += ' ';
            joined += word;
            // A word wider than the width gets a line of its own and runs over, since an empty
            // line takes any word; fitSize relies on seeing that overrun.
            if (!line.empty() && lineWidth(joined, size) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            w = next + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void Font::drawLine(UiBatch& batch, std::string_view line, float size, glm::vec2 pen, glm::vec4 color) const {
    const float k = size / bakedSize_;
    for (std::size_t i = 0; i < line.size();) {
        const Glyph* g = glyph(nextCodepoint(line, i));
        if (g->size.x > 0)
            batch.quad(texture_, pen + g->offset * k, pen + (g->offset + g->size) * k, g->uvMin, g->uvMax, color);
        pen.x += g->advance * k;
    }
}

float Font::fitSize(std::string_view text, float size, glm::vec2 box) const {
    const float width = std::max(box.x, 1.0f);
    const auto fits = [&](float s) {
        const std::vector<std::string> lines = wrap(text, s, width);
        float widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, lineWidth(l, s));
        // The height allowed is at least one line, so a flat box does not shrink a single line;
        // only its width can.
        return widest <= width && lineHeight(s) * static_cast<float>(lines.size()) <= std::max(box.y, lineHeight(s));
    };
    // Wrapped at each smaller size in turn: a text that would wrap into more
    // lines than its box holds is better one size smaller on fewer lines.
    for (float s = size; s > size * 0.3f; s *= 0.95f)
        if (fits(s)) return s;
    // No step down to 0.3 of the size fitted, so the wrap at full size is scaled by the tighter
    // ratio. A word 500 wide at size 40 in a tall box 100 wide gives 40 * 100 / 500 = 8.
    const std::vector<std::string> lines = wrap(text, size, width);
    float widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, lineWidth(l, size));
    const float tallest = lineHeight(size) * static_cast<float>(lines.size());
    return size * std::min({1.0f, width / std::max(widest, 1.0f), std::max(box.y, lineHeight(size)) / tallest});
}

void Font::drawInRect(UiBatch& batch, std::string_view text, float size, const ScreenRect& rect,
                      glm::vec4 color) const {
    if (text.empty() || size <= 0) return;
    // Clamped as in fitSize, so the text wraps here into the same lines that were judged there.
    const float width = std::max(rect.size().x, 1.0f);
    const float s = fitSize(text, size, rect.size());
    const std::vector<std::string> lines = wrap(text, s, width);
    const float lh = lineHeight(s);
    // y grows downwards. Half the block's height above the centre is its top, and the ascent below
    // that is the first baseline: three lines of 20 have their top 30 above the centre.
    float y = rect.center().y - lh * static_cast<float>(lines.size()) * 0.5f + ascent_ * s / bakedSize_;
    for (const std::string& l : lines) {
        drawLine(batch, l, s, {rect.center().x - lineWidth(l, s) * 0.5f, y}, color);
        y += lh;
    }
}

}  // namespace tb
