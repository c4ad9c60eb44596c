#include "shared/race_pictures.h"

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "platform/screen.h"
#include "shared/disk.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

TEST(RacePictures, ANewDiskHoldsBothAsScreenPictures) {
  calc::test::TempDir dir;
  const Folder disk(dir.path());
  prepareDisk(disk, "disk1");
  const auto cars = disk.read(kRaceCarsFile);
  const auto track = disk.read(kRaceTrackFile);
  ASSERT_TRUE(cars && track);
  for (const std::string* file : {&*cars, &*track}) {
    ASSERT_EQ(file->size(), kPictureHeaderSize + kScreenMemorySize);
    EXPECT_EQ(static_cast<unsigned char>((*file)[0]), kPictureMagic);
  }
  // Loaded back, each is the picture it was made from.
  Screen drawn;
  drawRaceTrack(drawn);
  Screen loaded;
  loaded.selectGraphics();
  loadScreenMemory(loaded, pictureBody(*track));
  EXPECT_EQ(loaded.pixels(), drawn.pixels());
  // A car has blank tail columns and stays inside its spot.
  drawRaceCars(drawn);
  for (const SheetSpot& spot : {kChildCarSpot, kOtherCarSpot}) {
    int body = 0;
    for (int y = spot.y; y < spot.y + spot.height; ++y) {
      for (int x = spot.x; x < spot.x + 4; ++x) EXPECT_EQ(drawn.pixel(x, y), 0) << x << "," << y;
      for (int x = spot.x; x < spot.x + spot.width; ++x) body += drawn.pixel(x, y) != 0;
      EXPECT_EQ(drawn.pixel(spot.x + spot.width, y), 0);
    }
    EXPECT_GT(body, 200);
  }
}

TEST(RacePictures, PicturesThereAreLeftAlone) {
  calc::test::TempDir dir;
  const Folder disk(dir.path());
  disk.write(kRaceCarsFile, "mine");
  ensureRacePictures(disk);
  EXPECT_EQ(disk.read(kRaceCarsFile).value_or(""), "mine");
  EXPECT_TRUE(disk.exists(kRaceTrackFile));
}

}  // namespace
}  // namespace calc
