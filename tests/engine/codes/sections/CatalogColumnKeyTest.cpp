// Catalogue column keys and the flags of catalogue items and entries.
#include "engine/codes/sections/CatalogColumnKey.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/codes/sections/ShapeKinds.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

TEST(CatalogColumnKey, NamesAColumnByCodeWithOtherColumnsForSomeKinds) {
  CatalogColumnKey key = CatalogColumnKey::ForCode(PropertyCode::Width);
  EXPECT_EQ(key.Name(), "Width");
  // Each call changes the key itself and returns a reference to it, so the chain adds both kinds
  // to one object, as the address check confirms.
  CatalogColumnKey& chained =
      key.WithKindCode(ShapeKinds::LippedZ, PropertyCode::ZFlangeWidth).WithKindCode(ShapeKinds::Tee, PropertyCode::Width);
  EXPECT_EQ(&chained, &key);
  EXPECT_EQ(key.KindKeys().at("LippedZ"), "ZFlangeWidth");
  EXPECT_EQ(key.KindKeys().at("Tee"), "Width");
  // A kind takes one column only: a second entry for the tee is refused and does not overwrite the
  // first.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { key.WithKindCode(ShapeKinds::Tee, PropertyCode::Height); },
      "the column key Width already has a column for the kind Tee");

  // A property code, a text and a number all end up as the text of the name, so 12 becomes "12".
  EXPECT_EQ(CatalogColumnKey::FromObject(PropertyCode::Area).Name(), "Area");
  EXPECT_EQ(CatalogColumnKey::FromObject(std::string("Custom")).Name(), "Custom");
  EXPECT_EQ(CatalogColumnKey::FromObject(12).Name(), "12");
  key.SetName("Breadth");
  EXPECT_EQ(key.Name(), "Breadth");
}

TEST(CatalogColumnKey, AnEntryIsAcceptedWithTheFirstFlagAloneSet) {
  struct Named {
    explicit Named(std::string name) : Name(std::move(name)) {}
    std::string Name;
  };
  // The flags are wrapped around the item type: constructor arguments go through to it and its
  // members stay reachable directly.
  CatalogItemFlags<Named> item("W18X50");
  EXPECT_EQ(item.Name, "W18X50");
  EXPECT_FALSE(item.IsAccepted());
  item.SetFirstFlag(true);
  EXPECT_TRUE(item.IsAccepted());
  item.SetThirdFlag(true);
  // The first flag is still set here, so the third one alone withdraws the acceptance.
  EXPECT_FALSE(item.IsAccepted());

  CatalogColumnEntry entry;
  entry.SetItem(std::make_shared<CatalogColumnKey>(CatalogColumnKey::ForCode(PropertyCode::Height)));
  entry.SetFirstFlag(true);
  entry.SetSecondFlag(true);
  EXPECT_FALSE(entry.IsAccepted());
  // Clearing the second flag restores the acceptance, because the state is worked out from the
  // flags at each call.
  entry.SetSecondFlag(false);
  EXPECT_TRUE(entry.IsAccepted());
  EXPECT_EQ(entry.Item()->Name(), "Height");
}

}  // namespace
}  // namespace engine::codes
