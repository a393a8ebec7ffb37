/*
 * Checks the values a model walk derives for parts and shapes (placement, bend, colour, texture)
 * and the matrix built from a bend. A case builds a small tree through the fixture, sets
 * properties on the elements, runs a walk from the root and then reads the derived fields back
 * from the same elements. Parents have to be computed before their children, because scale, bend
 * angles, colours and textures flow down the tree. The later tests start the update at single
 * elements, put bad entries in the child lists, and call the bend matrix function on a bare record
 * with no model behind it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/bend_matrix.h"
#include "model/texture_record.h"
#include "model/update_fixture.h"
#include "util/matrices.h"

using PartUpdate = UpdateTest;

namespace {

// A parent part at the origin that bends about x by 90 degrees from 4 units up.
ModelElement& bending(ModelElement& p) {
    // With the part unscaled, the offset of 4 on the upper side puts the pivot at (0, 0, 4). The
    // expected numbers of the cases below rest on that point.
    UpdateTest::set(p, {{BEND_AXIS_X, 1}, {BEND_ANGLE_X, 90}, {BEND_OFFSET, 4}, {BEND_PART, bend_part_upper}});
    return p;
}

}  // namespace

// Small trees, each walked twice from the root (the second walk must not drift).
TEST_F(PartUpdate, TreesOfParts) {
    struct Case {
        std::string name;
        // Takes the fixture as an argument, so a case can be written without capturing anything.
        std::function<void(UpdateTest&)> run;
    };
    std::vector<Case> cases = {
        {"root scale on a top-level part",
         [](UpdateTest& t) {
             // The root scale multiplies both place and size of a top-level part: position (1, 2,
             // 3) and scale (1, 2, 3) both become (2, 4, 6).
             app->root_scale = 2;
             ModelElement& p = t.part(t.root());
             set(p, {{POS_X, 1}, {POS_Y, 2}, {POS_Z, 3}, {SCA_Y, 2}, {SCA_Z, 3}, {ROT_Z, 90}, {BEND_AXIS_X, 1},
                     {BEND_ANGLE_X, 30}, {INHERIT_BEND, 1}, {BLEND_COLOR, 255}});
             ModelElement& c = t.part(p.id);
             set(c, {{POS_X, 1}});
             t.walk();
             t.walk();
             expect_near3(p.position, 2, 4, 6);
             expect_near3(p.scale, 2, 4, 6);
             // The edit matrix of a top-level part holds only its place; its own rotation of 90
             // and its scale are left out.
             EXPECT_EQ(p.matrix_edit, matrix_create(point3D(2, 4, 6), vec3(0), vec3(1)));
             expect_near3(p.world_pos, 2, 4, 6);
             expect_near3(p.bend_default_angle, 30, 0, 0);
             expect_near3(p.bend_default_angle_prev, 0, 0, 0);  // top level: always zero
             EXPECT_EQ(p.color_blend, 255);  // nothing inherited from the root
             // The child is placed by the parent's scale and turned by its rotation (+x to -y).
             expect_near3(c.position, 2, 0, 0);
             expect_near3(c.scale, 2, 4, 6);
             // The parent's quarter turn takes the offset (2, 0, 0) to (0, -2, 0), and adding the
             // parent's place (2, 4, 6) gives (2, 2, 6).
             expect_near3(c.world_pos, 2, 2, 6);
             expect_near3(matrix_position(c.matrix_edit), 2, 2, 6);
             EXPECT_EQ(c.matrix, c.matrix_parent);
         }},
        {"parent without a bend axis",
         [](UpdateTest& t) {
             ModelElement& p = t.part(t.root());
             set(p, {{BEND_ANGLE_X, 45}, {BEND_OFFSET, 4}});
             ModelElement& c = t.part(p.id);
             set(c, {{POS_Z, 10}, {INHERIT_BEND, 1}});
             t.walk();
             // The walk leaves the property itself at 0, not just the derived side at noone, when
             // no axis is on, even though an angle and an offset are set.
             EXPECT_EQ(p.value[BEND_ENABLED], 0);
             EXPECT_EQ(p.bend_part, noone);
             // A disabled bend has no pivot, so the offset of 4 is not taken off the child's
             // height, and the angle of 45 is not passed on despite the inherit flag.
             expect_near3(c.position, 0, 0, 10);
             expect_near3(c.world_pos, 0, 0, 10);
             expect_near3(c.bend_default_angle, 0, 0, 0);
         }},
        {"following a bending parent",
         [](UpdateTest& t) {
             ModelElement& p = bending(t.part(t.root()));
             ModelElement& c = t.part(p.id);
             set(c, {{POS_Z, 10}, {BEND_ANGLE_X, 5}});
             t.walk();
             t.walk();
             // Height 10 less the pivot's 4 leaves 6; the quarter turn about x lays that along +y,
             // and adding the pivot back gives (0, 6, 4).
             expect_near3(c.position, 0, 0, 6);  // measured from the pivot
             expect_near3(c.world_pos, 0, 6, 4);  // turned about the pivot
             expect_near3(matrix_position(c.matrix_edit), 0, 6, 4);
             // Following the parent's bend in space does not add its angle: without the inherit
             // flag only the part's own 5 counts.
             expect_near3(c.bend_default_angle, 5, 0, 0);
         }},
        {"bend lock off, without and with inherited bend",
         [](UpdateTest& t) {
             ModelElement& p = bending(t.part(t.root()));
             ModelElement& fixed = t.part(p.id);
             set(fixed, {{POS_Z, 10}, {BEND_LOCK, 0}, {BEND_ANGLE_X, 5}});
             ModelElement& inheriting = t.part(p.id);
             set(inheriting, {{POS_Z, 10}, {BEND_LOCK, 0}, {BEND_ANGLE_X, 5}, {INHERIT_BEND, 1}});
             t.walk();
             for (ModelElement* c : {&fixed, &inheriting}) {
                 expect_near3(c->position, 0, 0, 10);
                 expect_near3(c->world_pos, 0, 0, 10);
             }
             expect_near3(fixed.bend_default_angle, 5, 0, 0);
             // Lock and inheritance are independent: the unlocked child stays where it was, yet
             // its angle is its own 5 plus the parent's 90.
             expect_near3(inheriting.bend_default_angle, 95, 0, 0);
         }},
        {"inherited bend adds up along a chain",
         [](UpdateTest& t) {
             ModelElement& p = bending(t.part(t.root()));
             ModelElement& c = t.part(p.id);
             set(c, {{BEND_AXIS_Y, 1}, {BEND_ANGLE_X, 5}, {INHERIT_BEND, 1}});
             ModelElement& g = t.part(c.id);
             set(g, {{BEND_ANGLE_X, 1}, {INHERIT_BEND, 1}});
             t.walk();
             // 90 + 5 + 1. The middle part has its x axis off, but its y axis keeps the bend
             // enabled, so its x angle is still passed on.
             expect_near3(g.bend_default_angle, 96, 0, 0);
         }},
        {"all axes off",
         [](UpdateTest& t) {
             ModelElement& p = t.part(t.root());
             set(p, {{SCA_Z, 2}, {BEND_OFFSET, 3}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 5}});
             t.walk();
             EXPECT_EQ(p.value[BEND_ENABLED], 0);
             EXPECT_EQ(p.bend_part, noone);
             // With no bend side there is no axis to take a scale from, so offset and size stay as
             // entered despite the z scale of 2.
             EXPECT_EQ(p.bend_offset, 3);
             EXPECT_EQ(p.bend_size, 5);
         }},
        {"bend offset and size follow the bend side's axis",
         [](UpdateTest& t) {
             ModelElement& up = t.part(t.root());
             set(up, {{SCA_X, 3}, {SCA_Z, 2}, {BEND_AXIS_Y, 1}, {BEND_OFFSET, 3}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 5}});
             ModelElement& right = t.part(t.root());
             set(right, {{SCA_X, 3}, {SCA_Z, 2}, {BEND_AXIS_Y, 1}, {BEND_OFFSET, 3}, {BEND_PART, bend_part_right},
                         {BEND_SIZE, 5}});
             t.walk();
             EXPECT_EQ(up.value[BEND_ENABLED], 1);
             EXPECT_EQ(up.bend_part, bend_part_upper);
             // The upper side lies along z, so the z scale of 2 applies: 3 becomes 6 and the size
             // 5 becomes 10. The right side lies along x, where the scale of 3 makes the offset 9.
             EXPECT_EQ(up.bend_offset, 6);
             EXPECT_EQ(up.bend_size, 10);
             EXPECT_EQ(right.bend_offset, 9);
             EXPECT_FALSE(right.bend_size.has_value());  // custom size off: automatic
         }},
        {"colours over three levels",
         [](UpdateTest& t) {
             ModelElement& a = t.part(t.root());
             set(a, {{BLEND_COLOR, 65535}, {OPACITY, 2}, {BRIGHTNESS, 0.5}, {MIX_COLOR, 200}, {MIX_AMOUNT, 0.6}});
             ModelElement& b = t.part(a.id);
             set(b, {{BLEND_COLOR, 16711935}, {OPACITY, 0.75}, {BRIGHTNESS, -0.9}, {MIX_COLOR, 100}, {MIX_AMOUNT, 0.6}});
             ModelElement& c = t.part(b.id);
             set(c, {{OPACITY, 2}, {BRIGHTNESS, 0.3}, {MIX_COLOR, 2560}});
             ModelElement& own = t.part(a.id);
             set(own, {{INHERIT_COLOR, 0}, {OPACITY, 5}, {BRIGHTNESS, 3}});
             t.walk();
             EXPECT_EQ(a.color_blend, 65535);
             EXPECT_EQ(a.color_alpha, 2);
             EXPECT_EQ(b.color_blend, 255);  // yellow times magenta
             EXPECT_EQ(b.color_alpha, 1.5);
             // 0.5 - 0.9 is -0.4, held at 0. The clamp has to happen here and not at the end of
             // the chain: the child then gets 0 + 0.3, where an unclamped sum would give -0.1.
             EXPECT_EQ(b.color_brightness, 0);  // clamped at this level already
             // Red 200 + 100 saturates at 255 instead of carrying into green. The next level adds
             // 2560, which is green 10, so both channels stand side by side. The amounts 0.6 + 0.6
             // are likewise limited to 1.
             EXPECT_EQ(b.color_mix, 255);  // red channels added, saturated
             EXPECT_EQ(b.color_mix_percent, 1);
             EXPECT_EQ(c.color_blend, 255);
             EXPECT_EQ(c.color_alpha, 3);  // not clamped
             EXPECT_DOUBLE_EQ(c.color_brightness, 0.3);
             EXPECT_EQ(c.color_mix, 255 + 2560);
             EXPECT_EQ(c.color_mix_percent, 1);
             EXPECT_EQ(own.color_alpha, 5);  // not inherited, not clamped
             EXPECT_EQ(own.color_brightness, 3);
         }},
        {"textures down to the root's",
         [](UpdateTest& t) {
             int main_texture = instance_new<Texture>()->id;
             int own = instance_new<Texture>()->id;
             app->res = main_texture;
             ModelElement& a = t.part(t.root());
             ModelElement& b = t.part(a.id);
             ModelElement& c = t.part(b.id);
             ModelElement& s = t.block(c.id);
             t.walk();
             for (ModelElement* el : {&a, &b, &c, &s}) EXPECT_EQ(el->res, main_texture);
             // Set after a first walk, so the second one must replace the texture already derived
             // for the whole branch, the shape included.
             a.value[TEXTURE] = own;
             t.walk();
             for (ModelElement* el : {&a, &b, &c, &s}) EXPECT_EQ(el->res, own);
             EXPECT_EQ(app->res, main_texture);  // the root keeps the model's texture
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model. The first leaves the root scale at 2, which would turn the
        // next case's height of 10 into 20.
        model_reset();
        c.run(*this);
    }
}

// Opening a model walks every part as if it were top-level, newest first; the ancestors' walks
// then put each in its place, as one walk from the root does.
TEST_F(PartUpdate, EveryPartFromTheRootEndsLikeOneWalk) {
    app->root_scale = 1.5;
    ModelElement& a = bending(part(root()));
    set(a, {{ROT_Y, 20}, {SCA_X, 2}, {OPACITY, 0.5}});
    ModelElement& b = part(a.id);
    set(b, {{POS_Z, 9}, {BEND_AXIS_Z, 1}, {BEND_ANGLE_Z, 30}, {BEND_PART, bend_part_front}, {BEND_OFFSET, 2},
            {INHERIT_BEND, 1}, {OPACITY, 0.5}});
    ModelElement& c = part(b.id);
    set(c, {{POS_Y, 5}, {ROT_X, 10}, {INHERIT_BEND, 1}});
    ModelElement& s = block(c.id);
    set(s, {{POS_X, 1}, {INFLATE, 0.25}});

    // A child visited before its parent is computed from stale parent values; it comes right only
    // because the parent's later update walks down to it again.
    with_all<ModelElement>([](ModelElement& el) { el_update_part(el.id); });
    std::vector<PartDerived> opened;
    // Copies just the derived fields, so the walk below cannot change what they are compared with.
    for (ModelElement* el : {&a, &b, &c, &s}) opened.push_back(*el);
    const point3D shape_from = s.from;
    walk();
    EXPECT_EQ(s.from, shape_from);
    std::size_t i = 0;
    for (ModelElement* el : {&a, &b, &c, &s}) {
        const PartDerived& o = opened[i++];
        // Compared exactly, without a tolerance: both routes must end in the same arithmetic. The
        // index was already advanced, so a failure message counts from 1.
        EXPECT_EQ(o.matrix, el->matrix) << i;
        EXPECT_EQ(o.matrix_edit, el->matrix_edit) << i;
        EXPECT_EQ(o.matrix_parent, el->matrix_parent) << i;
        EXPECT_EQ(o.position, el->position) << i;
        EXPECT_EQ(o.scale, el->scale) << i;
        EXPECT_EQ(o.bend_default_angle, el->bend_default_angle) << i;
        EXPECT_EQ(o.color_alpha, el->color_alpha) << i;
    }
    // Angles add per axis: 90 about x from the first part, 30 about z from the second, and nothing
    // of the third's own.
    expect_near3(c.bend_default_angle, 90, 0, 30);  // a's and b's, inherited through b
}

TEST_F(PartUpdate, DetachedAndDeadEntriesAreSkipped) {
    ModelElement& a = part(root());
    // Has a position of 5 but no parent, so its world position must remain zero even when a list
    // names it or it is updated directly.
    ModelElement& loose = *element_get(new_element(el_type_block));  // never attached
    set(loose, {{POS_X, 5}});
    ds_list_add(a.shape_list, loose.id);  // listed, but its parent is not a
    ds_list_add(a.shape_list, 123456);    // names no record
    // Lists hold doubles, and this one is far outside the range of an int, so it must be rejected
    // without being converted to an id.
    ds_list_add(a.part_list, 1e300);
    ds_list_add(app->part_list, a.id);  // listed twice: computed twice, the same
    set(a, {{POS_X, 2}});
    walk();
    expect_near3(a.world_pos, 2, 0, 0);
    expect_near3(loose.world_pos, 0, 0, 0);
    el_update_part(loose.id);
    el_update_part(noone);
    ModelElement& dragged = part(root());
    set(dragged, {{POS_X, 3}});
    // Clears only the parent link, leaving the id in the root's list. The update goes by the link,
    // so the position of 3 is never applied.
    dragged.parent = noone;
    el_update_part(dragged.id);
    expect_near3(dragged.world_pos, 0, 0, 0);
}

TEST(BendMatrix, AnglesAreLimitedInvertedAndMaskedPerAxis) {
    struct Case {
        std::array<bool, 3> axis, invert;
        vec3 min, max, angle;
        int side;
        // The expected turn: limit first, then invert, then zero the axes that are off. In the
        // third case (90, 20, -90) is limited to (45, 20, -45) and the inverted y becomes -20.
        // Where the minimum 30 exceeds the maximum 10, the maximum wins, so 0 gives 10.
        vec3 turn;
        // The offset 4 replaces one coordinate of the position (1, 2, 3): x for the right side, y
        // for the front, z for upper and lower, and none when the side is noone.
        point3D pivot;
    } cases[] = {
        {{true, true, true}, {}, vec3(-180), vec3(180), vec3(10, 20, 30), bend_part_upper, vec3(10, 20, 30),
         point3D(1, 2, 4)},
        {{true, false, true}, {}, vec3(-180), vec3(180), vec3(10, 20, 30), bend_part_right, vec3(10, 0, 30),
         point3D(4, 2, 3)},
        {{true, true, true}, {false, true, false}, vec3(-45), vec3(45), vec3(90, 20, -90), bend_part_front,
         vec3(45, -20, -45), point3D(1, 4, 3)},
        {{true, false, false}, {}, vec3(30), vec3(10), vec3(0), bend_part_lower, vec3(10, 0, 0), point3D(1, 2, 4)},
        {{true, false, false}, {}, vec3(-180), vec3(180), vec3(10), noone, vec3(10, 0, 0), point3D(1, 2, 3)},
    };
    for (const Case& c : cases) {
        PartDerived part;
        part.bend_axis = c.axis;
        part.bend_invert = c.invert;
        part.bend_direction_min = c.min;
        part.bend_direction_max = c.max;
        part.bend_part = c.side;
        part.bend_offset = 4;
        const vec3 angle = c.angle;
        // The scale passed in goes into the matrix unchanged and does not move the pivot; left
        // out, it counts as 1.
        EXPECT_EQ(model_part_get_bend_matrix(part, angle, point3D(1, 2, 3), vec3(2)),
                  matrix_create(c.pivot, c.turn, vec3(2)));
        EXPECT_EQ(model_part_get_bend_matrix(part, angle, point3D(1, 2, 3)), matrix_create(c.pivot, c.turn, vec3(1)));
    }
}
