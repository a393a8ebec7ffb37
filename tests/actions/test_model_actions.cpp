/*
 * Changes the model's name and scale, the edited texture's scale and two switches, and checks the
 * value, the history entries and which elements are flagged for a vertex buffer rebuild. Flags are
 * cleared just before an action so that the ones found afterwards are its own. Consecutive changes
 * of one value merge into a single entry, which is why the tests put another action between two
 * changes to split them.
 */
#include <gtest/gtest.h>

#include "actions/actions_fixture.h"
#include "actions/model_actions.h"
#include "model/texture_record.h"
#include "runtime/scripts.h"

namespace {

struct ModelActions : ActionsTest {
    void SetUp() override {
        ActionsTest::SetUp();
    }
    static void clear_flags() {
        with_all<ModelElement>([](ModelElement& el) { el.update_vbuffer = false; });
    }
    // Adds the flag as 0 or 1, so parts count too if something flags them. An expected 2 therefore
    // also says that the parts were left alone.
    static int flagged() {
        int n = 0;
        with_all<ModelElement>([&](ModelElement& el) { n += el.update_vbuffer; });
        return n;
    }
};

}  // namespace

TEST_F(ModelActions, ANameTypedLetterByLetterIsOneStepAndTheBoxFollows) {
    app->model_name = "Old";
    for (const char* text : {"F", "Fo", "Fox"}) script_execute(script_action_model_name, {text});
    EXPECT_EQ(app->model_name, "Fox");
    // Undo goes back to the name before the first letter, not to Fo.
    EXPECT_EQ(entries(), 1);
    undo();
    EXPECT_EQ(app->model_name, "Old");
    EXPECT_EQ(model_name_box(), "Old");
    redo();
    EXPECT_EQ(model_name_box(), "Fox");
    action_model_name("");  // accepted; the empty-name warning is the category's business
    EXPECT_EQ(app->model_name, "");
}

TEST_F(ModelActions, AScaleDragIsOneStepAndEveryShapeIsRebuilt) {
    shape();
    shape();
    settle();
    clear_flags();
    action_model_scale(1, true);     // 1 -> 2
    action_model_scale(-0.5, true);  // -> 1.5
    EXPECT_EQ(app->root_scale, 1.5);
    EXPECT_EQ(flagged(), 2);
    // The merged step runs from 1 to 3: undo skips 2 and 1.5, and redo goes straight to 3.
    action_model_scale(3, false);  // typed: the same step, nothing recorded between
    EXPECT_EQ(entries(), 1);
    clear_flags();
    undo();
    EXPECT_EQ(app->root_scale, 1);
    EXPECT_EQ(flagged(), 2);
    redo();
    EXPECT_EQ(app->root_scale, 3);

    // Something recorded between: typing makes a step of its own.
    action_model_name("Between");
    action_model_scale(4, false);
    EXPECT_EQ(entries(), 3);
    undo();
    EXPECT_EQ(app->root_scale, 3);
}

TEST_F(ModelActions, PastedScalesAreHeldWithinTheirLimits) {
    Texture& tex = *instance_new<Texture>();
    // The texture scale action works on whatever res_edit names, so it must be set first.
    res_edit = tex.id;
    const struct {
        double pasted, model, texture;
    } rows[] = {{0, 0.0001, 1}, {-3, 0.0001, 1}, {1e12, 100000000, 32}, {7, 7, 7}};
    for (const auto& r : rows) {
        action_model_scale(r.pasted, false);
        action_texture_scale(r.pasted, false);
        EXPECT_EQ(app->root_scale, r.model) << r.pasted;
        EXPECT_EQ(tex.scale, r.texture) << r.pasted;
    }
}

TEST_F(ModelActions, TheTextureScaleRebuildsExactlyTheShapesDrawnWithIt) {
    Texture& tex = *instance_new<Texture>();
    Texture& other = *instance_new<Texture>();
    ModelElement& p = part(root());
    // The part carries the texture and the block below it sets none, so the block is reached only
    // by following the inheritance.
    p.value[TEXTURE] = tex.id;
    ModelElement& inherits = block(p.id);
    ModelElement& own = shape();
    own.value[TEXTURE] = tex.id;
    ModelElement& elsewhere = shape();
    elsewhere.value[TEXTURE] = other.id;
    settle();
    clear_flags();
    res_edit = tex.id;
    action_texture_scale(1, true);
    EXPECT_EQ(tex.scale, 2);
    EXPECT_TRUE(inherits.update_vbuffer);
    EXPECT_TRUE(own.update_vbuffer);
    EXPECT_FALSE(elsewhere.update_vbuffer);
    EXPECT_EQ(flagged(), 2);

    // Nothing edited: nothing happens. A replay whose texture is gone: nothing either.
    res_edit = noone;
    action_texture_scale(3, false);
    EXPECT_EQ(entries(), 1);
    instance_destroy(tex.id);
    // The entry cannot be applied, yet it still counts as undone and the history position moves on
    // to 1.
    undo();
    EXPECT_EQ(app->history_pos, 1);
}

TEST_F(ModelActions, PlayerSkinMarksTheModelChangedAndHideShapesDoesNot) {
    script_execute(ScriptByName{"action_player_skin"}, {true});
    EXPECT_TRUE(app->player_skin);
    EXPECT_TRUE(app->model_changed);
    app->model_changed = false;
    script_execute(ScriptByName{"action_setting_hide_shapes"}, {true});
    EXPECT_TRUE(app->setting_hide_shapes);
    EXPECT_FALSE(app->model_changed);
    EXPECT_EQ(entries(), 0);
}
