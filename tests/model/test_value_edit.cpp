/*
 * Checks which element values call for a new vertex buffer, and how a value is turned into its
 * kept form and back. A texture is kept by the save id of its record and looked up again from it,
 * while other values pass through as they are. The second test ends by destroying the record,
 * after which its save id finds nothing.
 */
#include <gtest/gtest.h>

#include "model/model_fixture.h"
#include "model/texture_record.h"
#include "model/value_edit.h"

TEST(ValueEdit, GeometryIdsAreTheFiftyThreeThatReshape) {
    int reshaping = 0;
    // Each true answer adds 1, so the total pins the size of the whole set: an id that joins or
    // leaves it must change the number below too.
    for (int id = 0; id < element_value_count; ++id) reshaping += el_value_update_vbuffer(id);
    EXPECT_EQ(reshaping, 53);
    for (int id : {INHERIT_COLOR, OPACITY, BRIGHTNESS, BLEND_COLOR, MIX_COLOR, MIX_AMOUNT, BEND_ENABLED, FROM_X, TO_Z,
                   OPEN_POSITION_TAB})
        EXPECT_FALSE(el_value_update_vbuffer(id)) << id;
    for (int id : {POS_X, SCA_Z, BEND_LOCK, INHERIT_BEND, BEND_SHAPE, UV_Y, OFFSET_X, WIND_ZMAX, TEXTURE})
        EXPECT_TRUE(el_value_update_vbuffer(id)) << id;
}

using ValueEditKept = ModelTest;

TEST_F(ValueEditKept, TexturesAreKeptBySaveIdAndOtherValuesAsTheyAre) {
    Texture& tex = *instance_new<Texture>();
    std::string id = tex.save_id;
    struct Case {
        int value_id;
        double value;
        Value kept;
        double back;
    } cases[] = {
        {TEXTURE, double(tex.id), id, double(tex.id)},
        {TEXTURE, noone, "", noone},
        {TEXTURE, 0, "none", 0},
        {TEXTURE, 123456, "", noone},  // no such record
        {POS_X, 2.5, 2.5, 2.5},
        {BLEND_COLOR, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(el_value_get_save_id(c.value_id, c.value), c.kept) << c.value;
        EXPECT_DOUBLE_EQ(el_value_find_save_id(c.value_id, c.kept), c.back) << c.value;
    }
    instance_destroy(tex.id);
    EXPECT_EQ(el_value_find_save_id(TEXTURE, id), noone);
}
