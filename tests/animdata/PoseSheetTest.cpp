// The pose sheet tool on the shipped assets and on a broken asset folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../TempDir.h"
#include "platform/anim/sheet/PoseSheet.h"
#include "platform/anim/sheet/Raster.h"

namespace rh::anim {
namespace {

namespace fs = std::filesystem;

::rh::test::TempDir tempDir(const std::string& name) { return ::rh::test::TempDir("animdata_" + name); }

TEST(PoseSheet, DrawsTheShippedClips) {
    const auto dir = tempDir("sheet");
    const std::string png = (dir / "sheet.png").string();
    PoseSheetOptions o;
    o.onlyClips = {"jab", "guard", "bars_in"};
    std::string error;
    ASSERT_TRUE(writePoseSheet(png, RH_ASSET_DIR, o, &error)) << error;
    std::ifstream f(png, std::ios::binary);
    // The buffer starts zeroed, so a short or failed read leaves zeros there and fails the
    // comparison below.
    char sig[8] = {};
    f.read(sig, 8);
    // A PNG opens with a non-letter byte and carries its name in bytes 1 to 3, hence the offset of
    // one.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(png), 2000u);
}

TEST(PoseSheet, ReportsAFolderWithoutClips) {
    const auto dir = tempDir("empty");
    std::string error;
    EXPECT_FALSE(writePoseSheet((dir / "x.png").string(), dir.string(), &error));
    EXPECT_NE(error.find("no clips"), std::string::npos) << error;
}

TEST(PoseSheet, ListsABrokenClipInsteadOfFailing) {
    const auto dir = tempDir("broken");
    fs::create_directories(dir / "animation" / "clips");
    // Text that ends before its closing brace is not valid JSON. The file still counts as a clip
    // found, so the "no clips" error of the test above does not apply.
    std::ofstream(dir / "animation" / "clips" / "bad.json") << "{\"length\": -1";
    std::string error;
    EXPECT_TRUE(writePoseSheet((dir / "x.png").string(), dir.string(), &error)) << error;
}

TEST(PoseSheet, UnwritablePathIsAnError) {
    std::string error;
    PoseSheetOptions o;
    o.onlyClips = {"guard"};
    EXPECT_FALSE(writePoseSheet("/nonexistent-dir/x.png", RH_ASSET_DIR, o, &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

TEST(Raster, LinesAndTextLandWhereAsked) {
    sheet::Raster r(40, 20, {255, 255, 255});
    // Red on white differs in the green channel: 0 on the line, 255 on the paper.
    r.line(2, 10, 37, 10, 3, {255, 0, 0});
    EXPECT_EQ(r.at(20, 10).g, 0);
    EXPECT_EQ(r.at(20, 2).g, 255);
    r.text(1, 1, "ab", {0, 0, 0});
    int dark = 0;
    // The counted box ends at row 8, above the red line around row 10. Red and white both have r
    // at 255, so a pixel with r at 0 can come from the text alone.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 14; ++x) dark += r.at(x, y).r == 0 ? 1 : 0;
    EXPECT_GT(dark, 5);
    EXPECT_GT(sheet::Raster::textWidth("abc"), sheet::Raster::textWidth("a"));
}

}  // namespace
}  // namespace rh::anim
