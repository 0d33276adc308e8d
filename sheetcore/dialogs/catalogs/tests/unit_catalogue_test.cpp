#include <gtest/gtest.h>

#include "catalogue_files_fixture.h"
#include "sheetdialogs/unit_catalogue.h"

namespace {

using UnitCatalogueFiles = CatalogueFilesTest;

TEST_F(UnitCatalogueFiles, NamesAndDescriptionsBothWays) {
  const std::string first = write("a_EN.xml", R"(<units>
    <U><name>m</name><Description>metre</Description></U>
    <U><NAME>kg</NAME></U>
    <U><NAME>ft</NAME><LOCAL_NAME>pied</LOCAL_NAME><DESCRIPTION>foot</DESCRIPTION></U>
    <U><LOCAL_NAME>orphan</LOCAL_NAME></U>
    <U><NAME>s</NAME><DESCRIPTION>second</DESCRIPTION><DESCRIPTION>time second</DESCRIPTION></U>
  </units>)");
  const std::string second = write("b_EN.xml", "<UNITS><U><NAME>yd</NAME><DESCRIPTION>foot</DESCRIPTION></U></UNITS>");
  const std::string foreign = write("c_EN.xml", "<UNIT><U><NAME>in</NAME></U></UNIT>");
  const UnitCatalogue catalogue({first, second, foreign});

  EXPECT_EQ(catalogue.local_name_of_name("kg"), "kg");  // filed under itself
  EXPECT_FALSE(catalogue.description_of_name("kg").has_value());
  EXPECT_EQ(catalogue.description_of_name("m"), "metre");
  EXPECT_EQ(catalogue.name_of_description("metre"), "m");
  EXPECT_EQ(catalogue.local_name_of_name("ft"), "pied");
  EXPECT_EQ(catalogue.name_of_local_name("pied"), "ft");
  EXPECT_EQ(catalogue.name_of_description("foot"), "yd");  // the unit read last
  EXPECT_EQ(catalogue.description_of_name("s"), "time second");
  EXPECT_FALSE(catalogue.name_of_local_name("orphan").has_value());
  EXPECT_FALSE(catalogue.local_name_of_name("in").has_value());
  EXPECT_FALSE(catalogue.local_name_of_name("KG").has_value());  // case-sensitive
}

TEST_F(UnitCatalogueFiles, UnreadableFilesAddNothing) {
  const std::string broken = write("x_EN.xml", "<UNITS><U><NAME>m</NAME>");
  const UnitCatalogue catalogue({broken, folder + "/missing_EN.xml"});
  EXPECT_FALSE(catalogue.local_name_of_name("m").has_value());
}

}  // namespace
