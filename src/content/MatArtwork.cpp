/*
 * Paints the ring mat and the apron's skirt as sRGB images computed texel by texel. Each texel
 * centre is converted to metres, a colour is chosen there in linear light, and put encodes and
 * stores it. Lettering on both surfaces goes through stencilText, which looks up a cell in a small
 * built-in font. matColor depends on position and palette alone, so the mat's design does not
 * change with the texture size.
 */
#include "content/MatArtwork.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/ArenaLayout.h"

namespace rh::render {

namespace {

// 5 × 7 glyphs, top row first, '#' lit.
const char* glyph(char c) {
    // Each glyph is 35 characters without separators, so row r and column c sit at r * 5 + c. A
    // character not listed gives null and is drawn as a blank.
    switch (c) {
        case 'R':
            return "####.#...##...#####.#.#..#..#.#...#";
        case 'O':
            return ".###.#...##...##...##...##...#.###.";
        case 'U':
            return "#...##...##...##...##...##...#.###.";
        case 'N':
            return "#...###..##.#.##..###...##...##...#";
        case 'D':
            return "####.#...##...##...##...##...#####.";
        case 'H':
            return "#...##...##...#######...##...##...#";
        case 'S':
            return ".#####....#.....###.....#....#####.";
        case 'E':
            return "######....#....####.#....#....#####";
        case 'K':
            return "#...##..#.#.#..##...#.#..#..#.#...#";
        case 'I':
            return ".###...#....#....#....#....#...###.";
        case 'C':
            return ".###.#...##....#....#....#...#.###.";
        case 'B':
            return "####.#...##...#####.#...##...#####.";
        case 'X':
            return "#...##...#.#.#...#...#.#.#...##...#";
        default:
            return nullptr;
    }
}

// Signed distance to a five-pointed star of outer radius r (negative inside).
float starDistance(glm::vec2 p, float r) {
    // Folds the plane into half of one star point, so a single edge stands for all ten.
    const float pi = glm::pi<float>();
    const float inner = r * 0.42f;
    float a = std::atan2(p.x, p.y);
    const float sector = 2.0f * pi / 5.0f;
    // Wraps the angle to within half a sector of the nearest tip: 80 degrees becomes 8. The added
    // 10 pi is 25 whole sectors, so it keeps fmod's input positive without moving the result.
    a = std::fmod(a + 10.0f * pi + sector * 0.5f, sector) - sector * 0.5f;
    const glm::vec2 q = glm::length(p) * glm::vec2(std::abs(std::sin(a)), std::cos(a));
    // Edge from the tip (0, r) to the inner vertex at half a sector.
    const glm::vec2 tip(0.0f, r);
    const glm::vec2 valley(inner * std::sin(sector * 0.5f), inner * std::cos(sector * 0.5f));
    const glm::vec2 e = valley - tip;
    const glm::vec2 w = q - tip;
    // For r = 1 the centre gives about -0.25, so a negative value is inside.
    const float side = e.x * w.y - e.y * w.x;  // > 0 outside
    const glm::vec2 closest = tip + e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    return glm::length(q - closest) * (side > 0.0f ? 1.0f : -1.0f);
}

}  // namespace

// Applies the sRGB curve to a linear value, with its straight segment near black. Clamping first
// keeps the result within a byte; 0.8 becomes 231.
std::uint8_t toSrgb8(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return std::uint8_t(std::lround(s * 255.0f));
}

namespace {

// Does no bounds check: x and y must lie inside the image and the pixel buffer must already be
// sized. Widening y first keeps the product from overflowing an int.
void put(Image& img, int x, int y, glm::vec3 c) {
    std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
    p[0] = toSrgb8(c.r);
    p[1] = toSrgb8(c.g);
    p[2] = toSrgb8(c.b);
    p[3] = 255;
}

}  // namespace

Image makeMatTexture(int size) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(std::size_t(size) * size * 4);
    const float h = arena::kApronHalf;
    // The texture spans the whole apron, from -h to h. With size 4 the texel centres fall at
    // -0.75h, -0.25h, 0.25h and 0.75h.
    const float texel = 2.0f * h / float(size);
    const MatColors colors;
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
            put(img, i, j, matColor(-h + (float(i) + 0.5f) * texel, -h + (float(j) + 0.5f) * texel, colors));
    return img;
}

Image makeSkirtTexture(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(std::size_t(width) * height * 4);
    const glm::vec3 cloth(0.012f, 0.014f, 0.03f), letters(0.8f, 0.8f, 0.8f);
    const float w = 2.0f * arena::kApronHalf, depth = -arena::kFloorY;
    constexpr std::string_view name = "ROUNDHOUSE";
    const float cell = 0.075f;
    // One cell is taken off because no gap follows the last letter, which keeps the name truly
    // centred.
    const float textWidth = (float(name.size()) * kGlyphAdvance - 1.0f) * cell;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const float along = (float(i) + 0.5f) / float(width) * w;      // metres from the left end
            const float down = (float(j) + 0.5f) / float(height) * depth;  // metres below the apron edge
            const float tu = (along - (w - textWidth) * 0.5f) / cell;
            // v grows upwards while down grows downwards, hence the subtraction. Halfway down the
            // skirt it is 3.5, the middle of a seven-row glyph.
            const float tv = (depth * 0.5f + 3.5f * cell - down) / cell;
            // The first 6 cm under the apron edge form a solid light stripe.
            const bool lit = down < 0.06f || stencilText(name, tu, tv);
            put(img, i, j, lit ? letters : cloth);
        }
    return img;
}

// Takes u and v in glyph cells from the lower left corner of the text and tells whether that cell
// is lit. Points outside the text are simply unlit, so callers need not clip.
bool stencilText(std::string_view text, float u, float v) {
    // Must come before the casts: a negative u cannot be converted to an unsigned index, and v
    // past the top would give a negative row.
    if (u < 0.0f || v < 0.0f || v >= kGlyphHeight) return false;
    const auto index = std::size_t(u / kGlyphAdvance);
    if (index >= text.size()) return false;
    const int col = int(u - float(index) * kGlyphAdvance);
    // Columns from 5 on are the gap between letters.
    if (col >= 5) return false;
    const char* g = glyph(text[index]);
    if (!g) return false;
    const int row = 6 - int(v);  // v runs up, rows run down
    return g[row * 5 + col] == '#';
}

// Tests run from the outer border inwards and the first match wins, so their order decides what
// covers what.
glm::vec3 matColor(float x, float z, const MatColors& c) {
    using namespace arena;
    const float ax = std::abs(x), az = std::abs(z);
    const float edge = std::max(ax, az);

    if (edge > kRingHalf + 0.02f) {
        // Apron: darker canvas, white border, the name along each side.
        if (edge > kApronHalf - 0.05f) return c.lettering;
        // Letters read from outside: along +x on the -z side and so on round.
        const float alongPos = ax >= az ? (x > 0 ? -z : z) : (z > 0 ? x : -x);
        // At out = 0.43 v is 0, the foot of the letters, and near out = 0 it is almost 7, so the
        // letters stand with their feet towards the outer edge.
        const float out = edge - (kRingHalf + 0.08f);
        const float cell = 0.062f;
        constexpr std::string_view name = "ROUNDHOUSE";
        const float width = (float(name.size()) * kGlyphAdvance - 1.0f) * cell;
        if (stencilText(name, (alongPos + width * 0.5f) / cell, (0.43f - out) / cell)) return c.lettering;
        return c.canvasEdge;
    }

    // Corner patches: red at (-,-), blue at (+,+), the neutral corners plain.
    const float cornerDist = kRingHalf * 2.0f - (ax + az);
    // The distance is 0 at the corner itself and grows by the steps taken along both sides, so the
    // patch is a triangle with 0.75 m legs. A positive x * z picks the two corners whose
    // coordinates share a sign.
    if (cornerDist < 0.75f && x * z > 0.0f) return x < 0 ? c.redCorner : c.blueCorner;

    const float r = std::sqrt(x * x + z * z);
    if (r > 1.30f && r < 1.42f) return c.emblem;
    if (r > 1.48f && r < 1.52f) return c.emblem;
    // The star's tips reach 1.05, inside the 1.30 disc, so it has to be tested before the disc or
    // it would be painted over.
    if (starDistance(glm::vec2(x, z), 1.05f) < 0.0f) return c.star;
    if (r < 1.30f) return glm::mix(c.canvas, c.canvasEdge, 0.6f);
    return c.canvas;
}

}  // namespace rh::render
