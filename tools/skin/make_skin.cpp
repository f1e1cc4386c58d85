// make_skin DATA_DIR [--check | --sheet FILE]: paints every sprite of
// DATA_DIR's assets/ui/skin.toml into assets/ui/<name>.png. With --check it
// writes nothing and fails, naming each file, where a committed PNG differs
// from what the table makes now (a test runs that, so the PNGs and the table
// agree). --sheet writes all of them side by side into one PNG instead, for
// docs/look.md.
#include "icons.h"
#include "logo.h"
#include "paint.h"

#include "platform/ui/skin.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// stb hands the PNG over through this callback; context is the vector that encodePng passes in.
// Appending instead of assigning keeps the result whole however many pieces arrive.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Encodes in memory, so that --check can compare the bytes without touching a file. The last
// argument is the row stride: rows are packed at four bytes a pixel.
std::vector<unsigned char> encodePng(const tb::skin::Picture& pic) {
    std::vector<unsigned char> png;
    stbi_write_png_to_func(appendBytes, &png, pic.width, pic.height, 4, pic.rgba.data(), pic.width * 4);
    return png;
}

std::string inside(const std::string& folder, const std::string& file) {
    std::string path = folder;
    path += '/';
    path += file;
    return path;
}

// A file that cannot be opened reads as empty, so under --check a missing PNG counts as one that
// differs.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Binary mode matters: on Windows, text mode would turn each line feed byte of the PNG into
    // two bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Every sprite in rows of ten 128-pixel cells on the sea's colour, the
// wider ones (the logo) on rows of their own.
tb::skin::Picture contactSheet(const std::vector<tb::skin::Picture>& pics) {
    // A cell is 136 pixels, the sprite and a margin of 4 on each side, so the sheet is 1360 wide.
    constexpr int kCell = tb::skin::kSpriteSize + 8, kColumns = 10;
    std::vector<std::pair<int, int>> at;
    int x = 0, y = 0, rowHeight = kCell, width = kCell * kColumns;
    for (const tb::skin::Picture& p : pics) {
        const int w = std::max(kCell, p.width + 8);
        // After ten ordinary cells x is 1360, and the eleventh would end at 1496, so it starts a
        // new row below the tallest picture of this one.
        if (x + w > width) {
            x = 0;
            y += rowHeight;
            rowHeight = kCell;
        }
        // The places are worked out first because the sheet's height is known only once the last
        // picture is placed. Entry i belongs to picture i, which the copying below relies on.
        at.emplace_back(x + 4, y + 4);
        x += w;
        rowHeight = std::max(rowHeight, p.height + 8);
    }
    tb::skin::Picture sheet{width, y + rowHeight, {}};
    // The offset of the first pixel of the row after the last is the size of the whole sheet in
    // bytes. Filling with 255 makes it opaque; the loop below then replaces only the three colour
    // bytes.
    sheet.rgba.assign(tb::skin::pixelAt(0, sheet.height, sheet.width), 255);
    for (std::size_t k = 0; k < sheet.rgba.size(); k += 4) {
        sheet.rgba[k] = 74;
        sheet.rgba[k + 1] = 118;
        sheet.rgba[k + 2] = 140;
    }
    for (std::size_t i = 0; i < pics.size(); ++i)
        for (int py = 0; py < pics[i].height; ++py)
            for (int px = 0; px < pics[i].width; ++px) {
                const std::uint8_t* src = &pics[i].rgba[tb::skin::pixelAt(px, py, pics[i].width)];
                std::uint8_t* dst = &sheet.rgba[tb::skin::pixelAt(at[i].first + px, at[i].second + py, sheet.width)];
                const int a = src[3];
                // The sheet stays opaque, so only colour is blended. A source of 255 with alpha
                // 128 over 74 gives (32640 + 9398) / 255 = 164.
                for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((src[c] * a + dst[c] * (255 - a)) / 255);
            }
    return sheet;
}

}  // namespace

// Returns 2 for bad arguments or a skin that cannot be loaded or painted, and 1 for a failed write
// or a stale PNG.
int main(int argc, char** argv) {
    const bool sheetWanted = argc == 4 && std::string(argv[2]) == "--sheet";
    if (argc < 2 || argc > 4 || (argc == 3 && std::string(argv[2]) != "--check") || (argc == 4 && !sheetWanted)) {
        std::fprintf(stderr, "usage: make_skin DATA_DIR [--check | --sheet FILE]\n");
        return 2;
    }
    const std::string data = argv[1];
    // The test above has already refused three arguments with anything but --check in third place.
    const bool check = argc == 3;
    std::vector<tb::skin::Picture> sheet;
    const tb::Result<tb::Skin> skin = tb::loadSkin(data);
    if (!skin) {
        std::fprintf(stderr, "make_skin: %s\n", skin.error().c_str());
        return 2;
    }
    int stale = 0;
    for (const auto& [name, sprite] : skin.value().sprites) {
        // Checked before painting, since the painter passes the name straight on to iconDistance.
        // An empty name means a sprite without an icon.
        if (!sprite.icon.empty() && !tb::skin::knownIcon(sprite.icon)) {
            std::fprintf(stderr, "make_skin: %s: sprite \"%s\": no icon \"%s\"\n", tb::kSkinFile, name.c_str(),
                         sprite.icon.c_str());
            return 2;
        }
        // paintSprite cannot fail and returns a bare Picture; wrapping it gives both branches one
        // type and one error path.
        tb::Result<tb::skin::Picture> pic =
            sprite.look == "logo" ? tb::skin::paintLogo(skin.value(), sprite, inside(data, skin.value().font))
                                  : tb::Result<tb::skin::Picture>(tb::skin::paintSprite(skin.value(), sprite));
        if (!pic) {
            std::fprintf(stderr, "make_skin: %s: sprite \"%s\": %s\n", tb::kSkinFile, name.c_str(),
                         pic.error().c_str());
            return 2;
        }
        const std::string file = tb::spriteFile(name);
        if (sheetWanted) {
            sheet.push_back(std::move(pic.value()));
            continue;
        }
        const std::vector<unsigned char> png = encodePng(pic.value());
        if (check) {
            // This compares encoded bytes, not pixels, so the same image compressed differently is
            // stale too. The loop goes on after a mismatch, so one run names every stale file.
            if (readFile(inside(data, file)) != png) {
                std::fprintf(stderr, "make_skin: %s is not what %s makes (run make_skin %s)\n", file.c_str(),
                             tb::kSkinFile, data.c_str());
                ++stale;
            }
        } else if (!writeFile(inside(data, file), png)) {
            std::fprintf(stderr, "make_skin: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    if (sheetWanted && !writeFile(argv[3], encodePng(contactSheet(sheet)))) {
        std::fprintf(stderr, "make_skin: cannot write %s\n", argv[3]);
        return 1;
    }
    // Only --check ever raises the count, so the other modes return 0 here.
    return stale == 0 ? 0 : 1;
}
