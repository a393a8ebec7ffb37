/*
 * Sets values on small models, walks them and checks the fields the walk derives for each shape:
 * corners, placement, colours, bend, wind and texture. The first test is a table of cases, each
 * run on a model that has just been reset. The other two keep one model through several walks,
 * because they check fallbacks as textures go away and flags that depend on the walk before.
 * Values set after a walk show in the derived fields only once the next walk has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/default_texture.h"
#include "model/shape_update.h"
#include "model/texture_record.h"
#include "model/update_fixture.h"
#include "util/matrices.h"

using ShapeUpdate = UpdateTest;

// Small parts with one shape each, walked from the root.
TEST_F(ShapeUpdate, ShapesBelowTheirPart) {
    struct Case {
        std::string name;
        // The lambdas capture nothing and reach the fixture's helpers through the argument.
        std::function<void(UpdateTest&)> run;
    };
    std::vector<Case> cases = {
        {"block corners",
         [](UpdateTest& t) {
             ModelElement& s = t.block(t.part(t.root()).id);
             t.walk();
             expect_near3(point3D(s.value[FROM_X], s.value[FROM_Y], s.value[FROM_Z]), -8, -8, 0);
             expect_near3(point3D(s.value[TO_X], s.value[TO_Y], s.value[TO_Z]), 8, 8, 16);
             expect_near3(s.from, -8, -8, 0);
             expect_near3(s.to, 8, 8, 16);
         }},
        {"inflate with the part's scale",
         [](UpdateTest& t) {
             ModelElement& p = t.part(t.root());
             set(p, {{SCA_X, 2}});
             ModelElement& s = t.block(p.id);
             set(s, {{INFLATE, 0.5}});
             // Inflation is added before the part's scale is applied: in x, (-8 - 0.5) * 2 = -17
             // and (8 + 0.5) * 2 = 17. The noscale corners leave out both.
             t.walk();
             expect_near3(s.scale, 2, 1, 1);
             expect_near3(s.from, -17, -8.5, -0.5);
             expect_near3(s.to, 17, 8.5, 16.5);
             expect_near3(s.from_noscale, -8, -8, 0);
         }},
        {"flat plane",
         [](UpdateTest& t) {
             ModelElement& s = t.plane(t.part(t.root()).id);
             set(s, {{INFLATE, 0.5}});
             // A flat plane has no depth, so inflation is dropped in y and both corners stay at -8
             // there, while x and z grow by 0.5 on each side.
             t.walk();
             EXPECT_EQ(s.value[TO_Y], s.value[OFFSET_Y]);
             EXPECT_EQ(s.to_noscale[1], s.from_noscale[1]);
             expect_near3(s.inflate, 0.5, 0, 0.5);
             expect_near3(s.from, -8.5, -8, -0.5);
             expect_near3(s.to, 8.5, -8, 16.5);
         }},
        {"3D plane",
         [](UpdateTest& t) {
             ModelElement& s = t.plane_3d(t.part(t.root()).id);
             set(s, {{INFLATE, 0.5}});
             // The stored TO_Y stays at -8 as for a flat plane; only the derived corner gets the
             // depth of 1, giving -7. Inflation then applies in y too: -8.5 to -6.5.
             t.walk();
             EXPECT_EQ(s.value[TO_Y], -8);
             EXPECT_EQ(s.to_noscale[1], -7);
             expect_near3(s.inflate, 0.5, 0.5, 0.5);
             expect_near3(s.from, -8.5, -8.5, -0.5);
             expect_near3(s.to, 8.5, -6.5, 16.5);
         }},
        {"FROM read from a file follows OFFSET",
         [](UpdateTest& t) {
             ModelElement& s = t.block(t.part(t.root()).id);
             set(s, {{FROM_X, 99}, {FROM_Y, 99}, {TO_Z, 99}, {OFFSET_X, -2}, {SIZE_X, 3}});
             // Both corners are rebuilt from offset and size, so the 99s vanish: TO_X is -2 + 3 =
             // 1 and TO_Z is 0 + 16 = 16.
             t.walk();
             EXPECT_EQ(s.value[FROM_X], -2);
             EXPECT_EQ(s.value[FROM_Y], -8);
             EXPECT_EQ(s.value[TO_X], 1);
             EXPECT_EQ(s.value[TO_Z], 16);
         }},
        {"a size past the doubles keeps the far corner as read",
         [](UpdateTest& t) {
             ModelElement& s = t.block(t.part(t.root()).id);
             // The corners lie 2e308 apart, more than a double can hold, so their size is
             // infinite. Offset plus size would then be infinite as well, and the far corner must
             // be left as it was.
             const double inf = INFINITY;
             set(s, {{OFFSET_X, -1e308}, {TO_X, 1e308}, {SIZE_X, inf}, {OFFSET_Z, 1e308}, {TO_Z, -1e308}, {SIZE_Z, -inf}});
             t.walk();
             EXPECT_EQ(s.value[TO_X], 1e308);
             EXPECT_EQ(s.value[TO_Z], -1e308);
             EXPECT_EQ(s.to_noscale[0], 1e308);
             EXPECT_EQ(s.value[TO_Y], 8);  // a finite size still sets it
         }},
        {"placed by the part, not turned by its own rotation",
         [](UpdateTest& t) {
             ModelElement& p = t.part(t.root());
             set(p, {{POS_X, 10}, {SCA_X, 2}, {SCA_Z, 0.5}});
             ModelElement& s = t.block(p.id);
             set(s, {{POS_X, 1}, {POS_Y, 2}, {POS_Z, 3}, {ROT_Z, 45}, {SCA_Z, 2}});
             // Position is multiplied by the part's scale, (1, 2, 3) by (2, 1, 0.5) giving (2, 2,
             // 1.5), and the part's x of 10 makes the world x 12. Scales multiply too, so z is 0.5
             // * 2 = 1.
             t.walk();
             expect_near3(s.position_noscale, 1, 2, 3);
             expect_near3(s.position, 2, 2, 1.5);
             expect_near3(s.rotation, 0, 0, 45);
             expect_near3(s.scale, 2, 1, 1);
             // Rotation and scale are passed as neutral: the 45 degrees appear in s.rotation but
             // must not enter this matrix.
             EXPECT_EQ(s.matrix, matrix_create(point3D(2, 2, 1.5), vec3(0), vec3(1)));
             expect_near3(s.world_pos, 12, 2, 1.5);
         }},
        {"colours and flags",
         [](UpdateTest& t) {
             ModelElement& p = t.part(t.root());
             set(p, {{OPACITY, 0.5}, {BRIGHTNESS, 0.75}, {BLEND_COLOR, 65535}});
             ModelElement& s = t.block(p.id);
             set(s, {{OPACITY, 3}, {BRIGHTNESS, 0.5}, {MIRROR_TEXTURE, 1}, {HOVER, 1}, {FACE_CAMERA, 0.7},
                     {HIDE_BACK, 0.2}, {BEND_SHAPE, 0}, {UV_X, 4}, {UV_Y, 5}});
             ModelElement& apart = t.block(p.id);
             set(apart, {{INHERIT_COLOR, 0}, {BRIGHTNESS, 0.5}});
             t.walk();
             // Opacities multiply without a cap, 0.5 * 3 = 1.5. Brightness adds up and stops at 1,
             // as 0.75 + 0.5 would be 1.25.
             EXPECT_EQ(s.color_alpha, 1.5);
             EXPECT_EQ(s.color_brightness, 1);
             EXPECT_EQ(s.color_blend, 65535);
             // Without INHERIT_COLOR the part's brightness and blend stay out, leaving the shape's
             // own 0.5 and white.
             EXPECT_EQ(apart.color_brightness, 0.5);
             EXPECT_EQ(apart.color_blend, 16777215);
             // Switches are stored as numbers: 0.7 counts as on and 0.2 as off, so a test for
             // nonzero would be wrong.
             EXPECT_TRUE(s.texture_mirror && s.item_bounce && s.face_camera);
             EXPECT_FALSE(s.hide_back || s.bend_shape || s.invert);
             EXPECT_EQ(s.uv, vec2(4, 5));
         }},
        {"the part's bend fields",
         [](UpdateTest& t) {
             ModelElement& p = t.part(t.root());
             set(p, {{BEND_AXIS_Y, 1}, {BEND_INVERT_Y, 1}, {BEND_ANGLE_Y, 20}, {BEND_MIN_Y, -30}, {BEND_OFFSET, 2},
                     {SCA_Z, 2}, {BEND_SIZE_CUSTOM, 1}});
             ModelElement& s = t.block(p.id);
             t.walk();
             EXPECT_EQ(s.bend_part, bend_part_upper);
             EXPECT_EQ(s.bend_axis, (std::array<bool, 3>{false, true, false}));
             EXPECT_EQ(s.bend_invert, (std::array<bool, 3>{false, true, false}));
             // Only y was given a limit; the other axes keep the full range of -180 to 180.
             EXPECT_EQ(s.bend_direction_min, vec3(-180, -30, -180));
             EXPECT_EQ(s.bend_direction_max, vec3(180));
             EXPECT_EQ(s.bend_default_angle, vec3(0, 20, 0));
             // Scaled by the part's z scale: 2 * 2 = 4.
             EXPECT_EQ(s.bend_offset, 4);
             EXPECT_EQ(s.bend_size, 8);
         }},
        {"wind switches",
         [](UpdateTest& t) {
             ModelElement& s = t.block(t.part(t.root()).id);
             set(s, {{WIND_AXIS, wind_axis_all}, {WIND_ZMIN, 5}, {WIND_ZMAX_ENABLE, 1}, {WIND_ZMAX, -4}});
             t.walk();
             EXPECT_EQ(s.wind_wave, wind_axis_all);
             // WIND_ZMIN holds 5 but its enable switch was not set, so the limit has no value at
             // all.
             EXPECT_FALSE(s.wind_wave_zmin.has_value());
             EXPECT_EQ(s.wind_wave_zmax, -4);  // a height like any other, not "none"
         }},
        {"textures",
         [](UpdateTest& t) {
             ModelElement& p = t.part(t.root());
             ModelElement& plain = t.block(p.id);
             ModelElement& own = t.block(p.id);
             Texture& tex = *instance_new<Texture>();
             own.value[TEXTURE] = tex.id;
             t.walk();
             // Naming no texture is not an error: res is noone and the size is that of the default
             // texture.
             EXPECT_EQ(plain.res, noone);
             EXPECT_EQ(plain.texture_size, vec2(default_texture_side));
             EXPECT_EQ(own.res, tex.id);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the elements and textures of the case before, so that the walk meets only what
        // this case builds.
        model_reset();
        c.run(*this);
    }
}

// A texture removed while shapes still name it, and a texture scale of 0 or less, give the
// sizes of a texture that is there; the stored scale stays.
TEST_F(ShapeUpdate, DeadTexturesAndScalesOfZero) {
    ModelElement& p = part(root());
    ModelElement& s = block(p.id);
    Texture& main_texture = *instance_new<Texture>();
    app->res = main_texture.id;
    Texture& gone = *instance_new<Texture>();
    int gone_id = gone.id;
    s.value[TEXTURE] = gone_id;
    // Too large for an int, and in C++ such a conversion is undefined, so the range has to be
    // checked before the value is used as an id.
    p.value[TEXTURE] = 1e300;  // no record can have this id
    instance_destroy(gone_id);
    walk();
    // Both kinds of bad id end at the model's own texture, while the shape's stored value still
    // names the removed one.
    EXPECT_EQ(p.res, main_texture.id);
    EXPECT_EQ(s.res, main_texture.id);
    EXPECT_EQ(s.value[TEXTURE], gone_id);

    app->res = noone;
    walk();
    EXPECT_EQ(s.texture_size, vec2(default_texture_side));

    Texture& zero = *instance_new<Texture>();
    s.value[TEXTURE] = zero.id;
    // NaN compares false with everything, so a check for zero or less does not catch it.
    for (double scale : {0.0, -2.0, std::nan("")}) {
        zero.scale = scale;
        walk();
        EXPECT_TRUE(std::isfinite(s.texture_size[0]) && std::isfinite(s.texture_size[1])) << scale;
        EXPECT_EQ(s.texture_size, element_texture_size(zero.id));
    }
    // The loop ended on NaN, and the walk must not have written a usable scale back into the
    // record.
    EXPECT_TRUE(std::isnan(zero.scale));
}

// The shapes of a part are flagged for new geometry only when its bend angle has changed since
// the walk before; a top-level part compares against zero, so its bent shapes are flagged always.
TEST_F(ShapeUpdate, BendAngleChangesFlagTheShapes) {
    ModelElement& top = part(root());
    ModelElement& inner = part(top.id);
    ModelElement& bent_top = part(root());
    bent_top.value[BEND_ANGLE_X] = 10;
    ModelElement& s = block(inner.id);
    ModelElement& t = block(top.id);
    ModelElement& u = block(bent_top.id);
    // Clears the flags first, so the result shows only what this one walk has set, in the order s,
    // t, u.
    auto flags_after_walk = [&] {
        s.update_vbuffer = t.update_vbuffer = u.update_vbuffer = false;
        walk();
        return std::array<bool, 3>{s.update_vbuffer, t.update_vbuffer, u.update_vbuffer};
    };
    // The first walk only sets the angles that later walks compare with; its result is dropped.
    flags_after_walk();
    inner.value[POS_X] = 5;
    // A moved part gives its shapes no new geometry. Only u is flagged, since its top-level part
    // has an angle other than zero.
    EXPECT_EQ(flags_after_walk(), (std::array<bool, 3>{false, false, true}));
    inner.value[BEND_ANGLE_X] = 30;
    EXPECT_EQ(flags_after_walk(), (std::array<bool, 3>{true, false, true}));
    // With the 30 degrees unchanged, s is no longer flagged.
    EXPECT_EQ(flags_after_walk(), (std::array<bool, 3>{false, false, true}));
    top.value[BEND_AXIS_Z] = 1;  // an inherited angle counts too
    top.value[BEND_ANGLE_Z] = 15;
    inner.value[INHERIT_BEND] = 1;
    EXPECT_EQ(flags_after_walk(), (std::array<bool, 3>{true, true, true}));
    // The inherited angle was news to inner just once, so s drops out again. t stays flagged
    // because top is a top-level part and now bent.
    EXPECT_EQ(flags_after_walk(), (std::array<bool, 3>{false, true, true}));
}
