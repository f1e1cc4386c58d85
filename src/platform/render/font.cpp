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
constexpr std::uint32_t kFirst = 32, kLast = 255;
}  // namespace

std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return '?';
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if ((byte(i) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::unique_ptr<Font> Font::bake(const std::string& dataDir, const std::string& relative,
                                 std::vector<unsigned char>& alpha, std::string* why) {
    const auto fail = [&](std::string what) {
        if (why) *why = std::move(what);
        return nullptr;
    };
    const Result<std::string> read = readDataFile(dataDir, relative, DataKind::Font);
    if (!read) return fail(read.error());
    if (!isShippedFile(read.value())) return fail(kNotShipped);
    const auto* data = reinterpret_cast<const unsigned char*>(read.value().data());
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return fail("not a TrueType font");

    alpha.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) return fail("out of memory");
    stbtt_PackSetOversampling(&pack, 2, 2);
    const int ok = stbtt_PackFontRange(&pack, data, 0, kBakedSize, static_cast<int>(kFirst),
                                       static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) return fail("its glyphs do not fit the font square");

    std::unique_ptr<Font> font(new Font());
    font->bakedSize_ = kBakedSize;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    font->ascent_ = static_cast<float>(ascent) * scale;
    font->descent_ = static_cast<float>(-descent) * scale;
    for (std::uint32_t cp = kFirst; cp <= kLast; ++cp) {
        stbtt_aligned_quad q;
        float x = 0, y = 0;
        stbtt_GetPackedQuad(packed.data(), kAtlasSize, kAtlasSize, static_cast<int>(cp - kFirst), &x, &y, &q, 0);
        font->glyphs_.push_back({{q.s0, q.t0}, {q.s1, q.t1}, {q.x0, q.y0}, {q.x1 - q.x0, q.y1 - q.y0}, x});
    }
    return font;
}

std::unique_ptr<Font> Font::measure(const std::string& dataDir, const std::string& relative, std::string* why) {
    std::vector<unsigned char> alpha;
    return bake(dataDir, relative, alpha, why);
}

std::unique_ptr<Font> Font::load(UiAtlas& atlas, const std::string& dataDir, const std::string& relative,
                                 std::string* why) {
    std::vector<unsigned char> alpha;
    std::unique_ptr<Font> font = bake(dataDir, relative, alpha, why);
    if (!font) return nullptr;
    std::vector<unsigned char> rgba(alpha.size() * 4, 255);
    for (std::size_t k = 0; k < alpha.size(); ++k) rgba[k * 4 + 3] = alpha[k];
    const AtlasRegion square = atlas.setFont(rgba.data());
    font->texture_ = square.texture;
    for (Glyph& g : font->glyphs_) {
        g.uvMin = square.at(g.uvMin);
        g.uvMax = square.at(g.uvMax);
    }
    return font;
}

const Font::Glyph* Font::glyph(std::uint32_t cp) const {
    if (cp < kFirst || cp > kLast) cp = '?';
    return &glyphs_[cp - kFirst];
}

float Font::lineWidth(std::string_view line, float size) const {
    float width = 0;
    for (std::size_t i = 0; i < line.size();) width += glyph(nextCodepoint(line, i))->advance;
    return width * size / bakedSize_;
}

std::vector<std::string> Font::wrap(std::string_view text, float size, float width) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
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

void Font::drawInRect(UiBatch& batch, std::string_view text, float size, const ScreenRect& rect,
                      glm::vec4 color) const {
    if (text.empty() || size <= 0) return;
    const float width = std::max(rect.size().x, 1.0f);
    std::vector<std::string> lines = wrap(text, size, width);
    float widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, lineWidth(l, size));
    const float lineHeight = this->lineHeight(size);
    const float tallest = lineHeight * static_cast<float>(lines.size());
    // A single word wider than its box, or too many lines: shrink rather than spill.
    const float fit =
        std::min({1.0f, width / std::max(widest, 1.0f), std::max(rect.size().y, lineHeight) / std::max(tallest, 1.0f)});
    const float s = size * fit;
    const float lh = lineHeight * fit;
    float y = rect.center().y - lh * static_cast<float>(lines.size()) * 0.5f + ascent_ * s / bakedSize_;
    for (const std::string& l : lines) {
        drawLine(batch, l, s, {rect.center().x - lineWidth(l, s) * 0.5f, y}, color);
        y += lh;
    }
}

}  // namespace tb
