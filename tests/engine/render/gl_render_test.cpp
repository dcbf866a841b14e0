// The GL backend drawing a small side-on scene into an offscreen window
// (SDL_VIDEODRIVER=offscreen). Checks sample pixels where things must be,
// never whole golden pictures, so driver updates do not break them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/desktop/desktop_window.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// The window, the renderer's surface and the UI screen are all given this size, so a point from
// screen() or screen_rect() indexes straight into the picture that draw() returns.
constexpr int width = 640;
constexpr int height = 360;
const Vec3 sky_blue(0.1f, 0.3f, 0.8f);

struct Colour {
    float r, g, b;
};

// Takes the one pixel that holds the point, dropping the fraction, with no blending of neighbours.
// Row 0 is the top of the window, and the point has to lie inside the picture because nothing here
// clamps it.
Colour at(const Bitmap& picture, Vec2 point) {
    const Rgba8 p = picture.pixel(static_cast<int>(point.x), static_cast<int>(point.y));
    return Colour{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f};
}

// Straight-line distance in RGB over all three channels together, so a limit of 0.02 leaves room
// for about five 8-bit steps (0.02 × 255 ≈ 5.1).
float distance(const Colour& a, const Vec3& b) { return glm::length(Vec3(a.r, a.g, a.b) - b); }

class GlScene : public ::testing::Test {
protected:
    // The window outlives the engine: the renderer's GL objects go while its context is current.
    std::unique_ptr<DesktopWindow> window;
    // Declared after the window, so it is destroyed before it even where TearDown does not get to
    // run: members go in reverse order of declaration.
    std::unique_ptr<Engine> engine;
    // This and the camera are borrowed pointers to things living inside the engine; they dangle
    // once TearDown resets it.
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    // The window comes first because it brings the GL context that the renderer's GL calls need.
    // The UI system is added before the renderer, and both are told the window's size before the
    // first frame.
    void SetUp() override {
        window = std::make_unique<DesktopWindow>(WindowSettings{width, height, false, false, true, "gl test"});
        engine = std::make_unique<Engine>();
        engine->add_module<UiSystem>(std::make_unique<UiSystem>(*engine));
        renderer = &engine->add_module<Renderer>(Renderer::create_gl(*engine));
        renderer->set_surface_size(width, height);
        engine->module<UiSystem>()->set_screen_size(Vec2(width, height));

        // Top and horizon share one colour and the stars and moon are switched off, so a sky pixel
        // anywhere can be compared with sky_blue. Equal ambient from above and below gives an
        // unlit face the same 0.15 whichever way it is turned.
        RenderSettings& look = renderer->settings();
        look.sky_top = look.sky_horizon = sky_blue;
        look.stars = 0.0f;
        look.moon_radius_degrees = 0.0f;
        look.ambient_sky = look.ambient_ground = Vec3(0.15f);

        Object& eye = engine->world().create("Camera");
        // The camera stands at height 1 and looks along +z, so boxes at y = 1 fall on the middle
        // row. A default box at z = 0 reaches one unit each way, which is why the tests sample its
        // near face at z = -1.
        eye.transform().set_position(Vec3(0, 1, -10));
        camera = &eye.add_component<Camera>();

        // Straight along +z: the faces looking at the camera get the full light.
        Object& moon = engine->world().create("Moon");
        // Tests that turn this light or switch it off find it again by the name "Moon".
        moon.add_component<Light>(LightType::directional, Vec3(0.8f), 1.0f);
    }

    // The engine is reset first, explicitly: its renderer frees GL objects, and those calls need
    // the context the window still holds.
    void TearDown() override {
        engine.reset();
        window.reset();
    }

    // Each box gets a material and a mesh of its own, so a test may change one box without
    // touching another. The reference belongs to the object in the engine's world and must not be
    // kept past TearDown.
    MeshRenderer& box(const Vec3& position, const Vec4& colour, float size = 2.0f) {
        Object& object = engine->world().create("Box");
        object.transform().set_position(position);
        return object.add_component<MeshRenderer>(box_mesh(Vec3(size)), make_material(colour));
    }

    // Runs one whole engine frame and then reads the result back, so changes made to the scene
    // since the last call show in the picture. A failed read is reported with EXPECT because
    // ASSERT can only be used in functions returning void; an empty bitmap is returned then.
    Bitmap draw() {
        engine->step_frame();
        std::optional<Bitmap> picture = renderer->read_frame();
        EXPECT_TRUE(picture.has_value());
        return picture ? std::move(*picture) : Bitmap();
    }

    // Projects with the camera as it stands at the moment of the call, so a test that turns the
    // camera has to ask again afterwards.
    Vec2 screen(const Vec3& world) const { return renderer->world_to_screen(*camera, world); }

    /// "HELLO" in letters of 40 pixels, top right.
    Text& hello_label(const Vec4& colour) {
        Canvas& canvas = ui::canvas(engine->world(), "Canvas");
        // Sizes handed to ui::at and the font size are in canvas units, not pixels: the 120 given
        // here comes out as letters of 40 pixels, a scale of one third. Measure in the picture
        // with screen_rect(), not with these numbers.
        Text& text = ui::text(canvas.object(), "Label", ui::at(Vec2(1, 1), Vec2(-40, -40), Vec2(700, 200)), "HELLO", 120.0f);
        text.set_colour(colour);
        return text;
    }

    /// Calls `visit(pixel)` for each pixel of `picture` in `rect` (screen pixels).
    template <class Visit>
    static void each_pixel(const Bitmap& picture, const UiRect& rect, Visit visit) {
        // Edges are cut to whole pixels and the right and bottom ones are left out, so a rectangle
        // from 10.6 to 13.2 visits 10, 11 and 12. Nothing is clipped to the picture: the rectangle
        // must lie within it.
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); ++y) {
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); ++x) visit(picture.pixel(x, y));
        }
    }
};

TEST_F(GlScene, SkyAndALitBoxAreWhereTheyShouldBe) {
    box(Vec3(-3, 1, 0), Vec4(1, 0, 0, 1));
    const Bitmap picture = draw();
    ASSERT_EQ(picture.width(), width);
    ASSERT_EQ(picture.height(), height);

    // Projected from the middle of the near face rather than the box's centre; off the camera's
    // axis, perspective puts the two at different columns.
    const Vec2 centre = screen(Vec3(-3, 1, -1));
    EXPECT_LT(centre.x, width / 2.0f) << "a box at −x sits left of the middle";
    const Colour face = at(picture, centre);
    // Red × (ambient 0.15 + light 0.8 straight on), plus a white highlight from the light behind the camera.
    EXPECT_GT(face.r, 0.9f) << "the face towards the camera is fully lit";
    // The white highlight adds the same to red and green, so their difference measures the
    // material's colour without it.
    EXPECT_GT(face.r - face.g, 0.6f) << "and red";
    EXPECT_NEAR(face.g, face.b, 0.02f);
    // A quarter of the light times its angle to the half-way direction, about 0.97, to the 32nd power.
    EXPECT_NEAR(face.g, 0.8f * 0.25f * 0.4f, 0.05f) << "the highlight is there, in the light's colour";

    EXPECT_LT(distance(at(picture, screen(Vec3(3, 1, 0))), sky_blue), 0.02f) << "nothing on the right but sky";
    EXPECT_LT(distance(at(picture, Vec2(5, 5)), sky_blue), 0.02f) << "the sky fills the top corner";
}

TEST_F(GlScene, AMaterialWithAPictureShowsItAndOneWithoutShowsItsColourInTheSameFrame) {
    // Two texels side by side. The face spans x = -3.5 to -1.5, so the points sampled below at -3
    // and -2 sit a quarter and three quarters across, on the texel centres, where even a blending
    // filter gives the pure colour.
    Bitmap halves(2, 1, Rgba8{255, 0, 0, 255});
    halves.set_pixel(1, 0, Rgba8{0, 255, 0, 255});
    MeshRenderer& pictured = box(Vec3(-2.5f, 1, 0), Vec4(1, 1, 1, 1));
    pictured.material().set_texture("_MainTex", std::make_shared<const Texture>(std::move(halves), TextureWrap::clamp, false));
    box(Vec3(2.5f, 1, 0), Vec4(0, 0, 1, 1));
    const Bitmap picture = draw();

    const Colour one_side = at(picture, screen(Vec3(-3.0f, 1, -1)));
    const Colour other_side = at(picture, screen(Vec3(-2.0f, 1, -1)));
    // Taking the absolute difference and then the larger value leaves open which way round the
    // picture runs across the face; what counts is that both halves show.
    EXPECT_GT(std::abs(one_side.r - other_side.r), 0.5f) << "the picture's two halves across the face";
    EXPECT_GT(std::abs(one_side.g - other_side.g), 0.5f);
    EXPECT_GT(std::max(one_side.r, other_side.r), 0.8f) << "its red half";
    EXPECT_GT(std::max(one_side.g, other_side.g), 0.8f) << "its green half";
    // Drawn in the same frame as the pictured box, this one would turn red or green if the other's
    // texture were still applied to it.
    const Colour plain = at(picture, screen(Vec3(2.5f, 1, -1)));
    EXPECT_GT(plain.b, 0.8f) << "the box without a picture keeps its blue";
    EXPECT_LT(plain.r, 0.3f);
}

TEST_F(GlScene, FacesTurnedAwayFromTheLightGetOnlyTheAmbient) {
    Object& light_object = *engine->world().find("Moon");
    // The near face looks along -z, at a right angle to a light along +x, so its diffuse share is
    // zero and white × 0.15 is what remains.
    light_object.transform().set_rotation(look_rotation(Vec3(1, 0, 0)));  // now shining along +x
    box(Vec3(0, 1, 0), Vec4(1, 1, 1, 1));
    const Colour face = at(draw(), screen(Vec3(0, 1, -1)));
    EXPECT_NEAR(face.g, 0.15f, 0.03f) << "a face the light passes by gets the ambient alone";
}

TEST_F(GlScene, APointLightBrightensWhatIsWithinItsRangeAndGoesWithIt) {
    // With the directional light off, anything above 0.15 on a face must come from the lamp.
    engine->world().find("Moon")->set_active(false);
    box(Vec3(-2, 1, 0), Vec4(1, 1, 1, 1));
    box(Vec3(3, 1, 0), Vec4(1, 1, 1, 1));
    Object& lamp = engine->world().create("Lamp");
    lamp.transform().set_position(Vec3(-2, 1, -2));
    // The lamp is 1 from the first box's near face at z = -1, well within its range of 3. The
    // second box's face is sampled at (3, 1, -1), which is √(5² + 1²) ≈ 5.1 away and so out of
    // reach.
    lamp.add_component<Light>(LightType::point, Vec3(1.0f, 0.6f, 0.2f), 1.0f).set_range(3.0f);

    Bitmap lit = draw();
    const Colour near = at(lit, screen(Vec3(-2, 1, -1)));
    EXPECT_GT(near.r, 0.5f) << "the face a metre from the lamp takes its light";
    EXPECT_GT(near.r - near.b, 0.3f) << "in the lamp's colour";
    EXPECT_NEAR(at(lit, screen(Vec3(3, 1, -1))).g, 0.15f, 0.03f) << "out of its range, the ambient alone";

    lamp.set_active(false);
    EXPECT_NEAR(at(draw(), screen(Vec3(-2, 1, -1))).r, 0.15f, 0.03f) << "with the lamp gone, the ambient alone";
}

TEST_F(GlScene, UiTextIsDrawnInsideItsRectangle) {
    Text& text = hello_label(Vec4(1, 1, 1, 1));
    const Bitmap picture = draw();

    const UiRect rect = text.object().get_component<RectTransform>()->screen_rect();
    ASSERT_GT(rect.min.x, width / 2.0f) << "the label sits top right";
    int bright_inside = 0;
    // The threshold of 230 keeps the sky out of the count: its channels are about 26, 77 and 204
    // of 255. Half-covered edge pixels mostly fall below it too.
    each_pixel(picture, rect, [&](const Rgba8& p) { bright_inside += p.r > 230 && p.g > 230 && p.b > 230; });
    EXPECT_GT(bright_inside, 400) << "white letters of 40 pixels show inside the label's rectangle";
    // Walks the row through the label's middle in steps of 7, stopping 8 pixels short of the
    // rectangle, to catch text that spills out or is drawn in the wrong place.
    for (int x = 0; x < static_cast<int>(rect.min.x) - 8; x += 7) {
        ASSERT_LT(distance(at(picture, Vec2(x, rect.center().y)), sky_blue), 0.02f)
            << "left of the label the sky is untouched, at x = " << x;
    }
}

TEST_F(GlScene, AFadedLabelBlendsOverTheSceneByItsAlphaOnce) {
    Text& text = hello_label(Vec4(1, 1, 1, 0.5f));
    const Bitmap picture = draw();

    // Edge pixels of a letter are partly covered and less red, so the maximum is found inside a
    // stroke. Blended once over the sky's 0.1 it is 0.5 + 0.05 = 0.55; blended twice it would be
    // 0.775, far outside the tolerance.
    float reddest = 0.0f;
    each_pixel(picture, text.object().get_component<RectTransform>()->screen_rect(),
               [&](const Rgba8& p) { reddest = std::max(reddest, p.r / 255.0f); });
    // Inside a stroke: half of white over half of the sky.
    EXPECT_NEAR(reddest, 0.5f + 0.5f * sky_blue.r, 0.03f);
}

TEST_F(GlScene, UiUnderAnOpaqueItemStaysHiddenAndWhatComesLaterStillShows) {
    // In order: red at the left, a white slab over its right end, then a half green veil over
    // all of it and a blue square on the slab. The slab hides the red beneath it (left undrawn);
    // what is drawn after the slab must still show over it.
    Canvas& canvas = ui::canvas(engine->world(), "Canvas");
    const auto rect_of = [](const Image& image) { return image.object().get_component<RectTransform>()->screen_rect(); };
    // In canvas units the red runs from -400 to 0 across and the slab from -100 to 300, so they
    // share the strip from -100 to 0.
    const UiRect red = rect_of(ui::image(canvas.object(), "Red", ui::at(Vec2(0.5f), Vec2(-200, 0), Vec2(400, 200)), {}, Vec4(1, 0, 0, 1)));
    const UiRect slab = rect_of(ui::image(canvas.object(), "Slab", ui::at(Vec2(0.5f), Vec2(100, 0), Vec2(400, 300)), {}, Vec4(1, 1, 1, 1)));
    const UiRect veil = rect_of(ui::image(canvas.object(), "Veil", ui::at(Vec2(0.5f), Vec2(0, 0), Vec2(1200, 600)), {}, Vec4(0, 1, 0, 0.5f)));
    const UiRect blue = rect_of(ui::image(canvas.object(), "Blue", ui::at(Vec2(0.5f), Vec2(150, 0), Vec2(60, 60)), {}, Vec4(0, 0, 1, 1)));
    ASSERT_LT(slab.min.x, red.max().x) << "the slab overlaps the red";
    const Bitmap picture = draw();
    struct Expectation {
        const char* what;
        Vec2 point;
        Vec3 colour;
    };
    // Each colour is worked out by hand in drawing order. The half green veil turns red into (0.5,
    // 0.5, 0), white into (0.5, 1, 0.5) and the sky into (0.05, 0.65, 0.4), while the blue comes
    // after the veil and stays pure. The slab's point lies in the strip above the red, where a
    // wrong order would show.
    const Expectation expected[] = {
        {"red under the veil", Vec2(red.min.x + 4, red.center().y), Vec3(0.5f, 0.5f, 0.0f)},
        {"the slab over the red, under the veil", Vec2(slab.min.x + 4, red.center().y), Vec3(0.5f, 1.0f, 0.5f)},
        {"the blue square on top of all", blue.center(), Vec3(0.0f, 0.0f, 1.0f)},
        {"the sky under the veil", veil.min + Vec2(4.0f), 0.5f * sky_blue + Vec3(0.0f, 0.5f, 0.0f)},
    };
    for (const Expectation& e : expected) {
        EXPECT_LT(distance(at(picture, e.point), e.colour), 0.03f) << e.what;
    }
}

TEST_F(GlScene, VeilsOverTheWholeScreenDarkenTheSceneAndTheUiUnderThemAsIfBlendedInTurn) {
    // A lit box in the sky, a red square and a label, then a veil, a panel, a second veil and a
    // button: each picked point, drawn with the veils, is its picture without them under the
    // veils that come after it. The box is dark enough that its light stays short of white, which
    // a veil dims before the window would clamp it.
    box(Vec3(-3, 1, 0), Vec4(0.5f, 0.25f, 0, 1));
    Canvas& canvas = ui::canvas(engine->world(), "Canvas");
    const auto rect_of = [](const Object& object) { return object.get_component<RectTransform>()->screen_rect(); };
    const UiRect red = rect_of(ui::image(canvas.object(), "Red", ui::at(Vec2(0.5f), Vec2(150, 100), Vec2(80, 80)), {}, Vec4(1, 0, 0, 1)).object());
    Text& label = ui::text(canvas.object(), "Label", ui::at(Vec2(0.5f), Vec2(150, -100), Vec2(300, 120)), "MM", 100.0f);
    label.set_colour(Vec4(1, 1, 1, 1));
    const Vec4 first(0.0f, 0.0f, 0.1f, 0.55f);
    const Vec4 second(0.8f, 0.2f, 0.0f, 0.3f);
    Object& veil_1 = ui::image(canvas.object(), "Veil 1", ui::fill(), {}, first).object();
    const UiRect panel = rect_of(ui::image(canvas.object(), "Panel", ui::at(Vec2(0.5f), Vec2(-150, 100), Vec2(80, 80)), {}, Vec4(0.2f, 0.9f, 0.4f, 1)).object());
    Object& veil_2 = ui::image(canvas.object(), "Veil 2", ui::fill(), {}, second).object();
    const UiRect button = rect_of(ui::image(canvas.object(), "Button", ui::at(Vec2(0.5f), Vec2(-150, -100), Vec2(80, 80)), {}, Vec4(0, 0, 1, 1)).object());
    // The middle of "MM" is the gap between the letters, so the point moves 24 pixels left into
    // the first one. The last check of the test makes sure it really landed on a stroke.
    const Vec2 letter_stroke = rect_of(label.object()).center() + Vec2(-24.0f, 0.0f);

    // One scene is drawn twice, with the veils alone switched. The bare picture supplies the
    // starting colours, so this test does not depend on exact lighting or on how the glyphs are
    // shaped.
    veil_1.set_active(false);
    veil_2.set_active(false);
    const Bitmap bare = draw();
    veil_1.set_active(true);
    veil_2.set_active(true);
    const Bitmap veiled = draw();

    const auto colour = [](const Colour& c) { return Vec3(c.r, c.g, c.b); };
    // Ordinary blending by alpha, the reference for the veiled picture. White under the first veil
    // is (0.45, 0.45, 0.505), and that under the second about (0.555, 0.375, 0.354).
    const auto blend = [](const Vec4& veil, const Vec3& below) { return Vec3(veil) * veil.a + below * (1.0f - veil.a); };
    struct Point {
        const char* what;
        Vec2 at;
        int veils_over;
    };
    const Point points[] = {
        {"the box", screen(Vec3(-3, 1, -1)), 2},
        {"the sky", Vec2(5, 5), 2},
        {"the red square", red.center(), 2},
        {"a stroke of the label", letter_stroke, 2},
        {"the panel between the veils", panel.center(), 1},
        {"the button over both", button.center(), 0},
    };
    for (const Point& p : points) {
        Vec3 want = colour(at(bare, p.at));
        // The first veil is applied before the second, as they are drawn; swapping them would
        // change the result. The panel was made between the two, so it takes the second alone, and
        // the button takes neither.
        if (p.veils_over == 2) want = blend(first, want);
        if (p.veils_over >= 1) want = blend(second, want);
        EXPECT_LT(distance(at(veiled, p.at), want), 0.02f) << p.what;
    }
    EXPECT_GT(at(bare, letter_stroke).r, 0.8f) << "the point is on a letter";
}

TEST_F(GlScene, AnItemWhollyUnderALaterSlabIsHiddenAndOneBelowTheSlabStillShows) {
    // The slab sits above the middle of the window; the square below it, mirrored about the
    // middle, would lie inside it: judging window rows the wrong way up would leave it out.
    Canvas& canvas = ui::canvas(engine->world(), "Canvas");
    const auto rect_of = [](const Image& image) { return image.object().get_component<RectTransform>()->screen_rect(); };
    const UiRect hidden = rect_of(ui::image(canvas.object(), "Hidden", ui::at(Vec2(0.5f), Vec2(0, 60), Vec2(40, 40)), {}, Vec4(1, 0, 0, 1)));
    const UiRect below = rect_of(ui::image(canvas.object(), "Below", ui::at(Vec2(0.5f), Vec2(0, -60), Vec2(40, 40)), {}, Vec4(1, 1, 0, 1)));
    // In canvas units from the middle, upwards, the slab covers heights 0 to 120 and the lower
    // square -80 to -40. Mirrored, that square would be at 40 to 80, wholly inside the slab.
    ui::image(canvas.object(), "Slab", ui::at(Vec2(0.5f), Vec2(0, 60), Vec2(400, 120)), {}, Vec4(1, 1, 1, 1));
    const Bitmap picture = draw();
    EXPECT_LT(distance(at(picture, hidden.center()), Vec3(1.0f)), 0.03f) << "the slab hides the square under it";
    EXPECT_LT(distance(at(picture, below.center()), Vec3(1.0f, 1.0f, 0.0f)), 0.03f) << "the square below the slab shows";
}

TEST_F(GlScene, APanelsPlainMiddleDrawsAsItsPictureDoesAndAClearOneLetsTheSceneThrough) {
    // A 32-texel picture running from red at its top to blue at its bottom, drawn nine-sliced with
    // an 8-texel border: once sampled whole, once with its middle declared plain, once declared clear.
    constexpr int side = 32;
    constexpr float border = 8.0f;
    const Vec4 red(1, 0, 0, 1);
    const Vec4 blue(0, 0, 1, 1);
    // The gradient as a function of height in texels from the top, used both to paint the picture
    // and to state the middle's end colours, so the two cannot drift apart.
    const auto shade = [&](float y) { return glm::mix(red, blue, y / static_cast<float>(side)); };
    Bitmap picture(side, side);
    for (int y = 0; y < side; ++y) {
        // Sampled at the texel's centre, half a texel down, so that shade(border) is the colour
        // exactly on the line between the border and the middle.
        const Vec4 c = shade(static_cast<float>(y) + 0.5f) * 255.0f;
        const Rgba8 texel{static_cast<std::uint8_t>(std::lround(c.r)), static_cast<std::uint8_t>(std::lround(c.g)),
                          static_cast<std::uint8_t>(std::lround(c.b)), 255};
        for (int x = 0; x < side; ++x) picture.set_pixel(x, y, texel);
    }
    renderer->add_ui_texture("gradient", std::make_shared<const Texture>(std::move(picture), TextureWrap::clamp));
    SpriteRegistry& sprites = engine->module<UiSystem>()->sprites();
    sprites.add("sampled", Vec2(side), "gradient", border);
    // The plain middle runs from the colour at texel 8, (0.75, 0, 0.25), to that at texel 24,
    // (0.25, 0, 0.75). Between them the gradient is linear, so filling with these two must match
    // sampling the picture.
    sprites.add("plain", Vec2(side), "gradient", border, PlainMiddle{shade(border), shade(side - border)});
    sprites.add("clear", Vec2(side), "gradient", border, PlainMiddle{});
    Canvas& canvas = ui::canvas(engine->world(), "Canvas");
    const auto panel = [&](const char* sprite, float x) {
        // At 180 wide and 200 apart, the three panels leave gaps between them and cannot colour
        // one another.
        const Image& image = ui::image(canvas.object(), sprite, ui::at(Vec2(0.5f), Vec2(x, 0), Vec2(180, 300)), sprite);
        return image.object().get_component<RectTransform>()->screen_rect();
    };
    const UiRect sampled = panel("sampled", -200);
    const UiRect plain = panel("plain", 0);
    const UiRect clear = panel("clear", 200);
    const Bitmap frame = draw();
    // Well inside the border, whatever the canvas scales it to.
    const auto inside = [](const UiRect& rect, float down) { return rect.min + rect.size * Vec2(0.5f, down); };
    for (const float down : {0.2f, 0.5f, 0.8f}) {
        const Colour want = at(frame, inside(sampled, down));
        EXPECT_LT(distance(at(frame, inside(plain, down)), Vec3(want.r, want.g, want.b)), 0.03f)
            << "the plain middle " << down << " of the way down";
        EXPECT_LT(distance(at(frame, inside(clear, down)), sky_blue), 0.03f) << "the clear middle shows the sky";
    }
    // The comparison above would also hold if both panels were flat or upside down; this pins the
    // direction.
    EXPECT_GT(at(frame, inside(plain, 0.2f)).r, at(frame, inside(plain, 0.8f)).r + 0.3f) << "red at the top, blue at the bottom";
}

TEST_F(GlScene, APaintedSpriteLetsGoOfItsPixelsOnceDrawnAndStillDrawsAndPaintsThemAgainWhenAsked) {
    int paintings = 0;
    // The size is given up front and the pixels come from the function on demand. It counts its
    // runs through a reference to the local counter, which must outlive the last call.
    const auto texture = std::make_shared<const Texture>(8, 8, [&paintings] {
        ++paintings;
        return Bitmap(8, 8, Rgba8{255, 0, 0, 255});
    });
    const auto given = std::make_shared<const Texture>(Bitmap(8, 8, Rgba8{0, 0, 255, 255}));
    renderer->add_ui_texture("painted", texture);
    renderer->add_ui_texture("given", given);
    Canvas& canvas = ui::canvas(engine->world(), "Canvas");
    const auto rect_of = [](const Image& image) { return image.object().get_component<RectTransform>()->screen_rect(); };
    const UiRect painted = rect_of(ui::image(canvas.object(), "Painted", ui::at(Vec2(0.5f), Vec2(-100, 0), Vec2(80, 80)), "painted"));
    const UiRect whole = rect_of(ui::image(canvas.object(), "Given", ui::at(Vec2(0.5f), Vec2(100, 0), Vec2(80, 80)), "given"));

    // One frame would not tell a kept copy from a repaint; the two after it have to show the same
    // sprite without running the function again.
    for (int frame = 0; frame < 3; ++frame) {
        const Bitmap picture = draw();
        EXPECT_LT(distance(at(picture, painted.center()), Vec3(1, 0, 0)), 0.02f) << "frame " << frame << " shows the painted sprite";
        EXPECT_LT(distance(at(picture, whole.center()), Vec3(0, 0, 1)), 0.02f) << "frame " << frame << " shows the given one";
    }
    EXPECT_EQ(paintings, 1) << "painted once, drawn from the driver's copy after";
    // Asking for the bitmap runs the function a second time, so the count of 1 has to be checked
    // before this line.
    EXPECT_EQ(texture->bitmap().pixel(3, 3).r, 255) << "asked for, the pixels are painted again";
    EXPECT_EQ(paintings, 2);
    EXPECT_EQ(given->bitmap().pixel(3, 3).b, 255) << "an image given whole is kept: nothing could make it again";
}

TEST_F(GlScene, FogPassPullsFarPixelsTowardsTheFogColour) {
    const Vec3 fog_colour(1.0f, 0.0f, 1.0f);
    box(Vec3(-2, 1, 0), Vec4(0, 1, 0, 1));
    // Six units wide, so it is still easy to hit from afar; its near face is at z = 60 - 3 = 57,
    // where far_point is taken.
    box(Vec3(12, 4, 60), Vec4(0, 1, 0, 1), 6.0f);
    const Vec2 near_point = screen(Vec3(-2, 1, -1));
    const Vec2 far_point = screen(Vec3(12, 4, 57));
    const Vec2 sky_point(5, 5);
    const Bitmap clear = draw();

    camera->set_depth_texture(true);
    // Fog starting at 5 with a density of 0.03. The percentages below fit 1 - exp(-0.03 × 5) ≈
    // 0.14 and 1 - exp(-0.03 × 62) ≈ 0.84.
    camera->set_image_effect(make_fog_material(Vec4(fog_colour, 1.0f), 5.0f, 0.03f));
    const Bitmap fogged = draw();

    const float near_before = distance(at(clear, near_point), fog_colour);
    const float near_after = distance(at(fogged, near_point), fog_colour);
    const float far_before = distance(at(clear, far_point), fog_colour);
    const float far_after = distance(at(fogged, far_point), fog_colour);
    // At 10 m the fog has had 5 m to thicken (14 %); at 67 m it has had 62 m (84 %).
    EXPECT_LT(near_before - near_after, 0.4f * near_before) << "the near box keeps most of its colour";
    EXPECT_LT(far_after, 0.35f * far_before) << "the far box is mostly fog";
    EXPECT_GT(near_before - near_after, 0.05f) << "even near things get a little fog";
    EXPECT_LT(distance(at(fogged, sky_point), sky_blue), 0.02f) << "the sky keeps its own colour";

    // The fog stays set as the image effect while its depth input is taken away, so the far box
    // must look as it did before the fog.
    camera->set_depth_texture(false);
    const Bitmap without_depth = draw();
    EXPECT_LT(distance(at(without_depth, far_point), Vec3(at(clear, far_point).r, at(clear, far_point).g,
                                                            at(clear, far_point).b)),
              0.02f)
        << "with the depth texture off the pass has nothing to fog by";
}

TEST_F(GlScene, TheSkyDrawnFromItsPictureAfterATurnIsTheSkyPaintedForThatTurn) {
    RenderSettings& look = renderer->settings();
    look.sky_top = Vec3(0.0f, 0.0f, 0.3f);
    look.sky_horizon = Vec3(0.6f, 0.3f, 0.5f);
    look.moon_direction = Vec3(0.15f, 0.2f, 1.0f);
    look.moon_radius_degrees = 4.0f;
    look.moon_colour = Vec3(1.0f, 0.95f, 0.8f);
    // This picture is thrown away: the frame is drawn so that a sky picture exists before the
    // camera turns.
    draw();
    // A tilt and a look aside small enough for the picture already painted to serve.
    camera->transform().set_rotation(Quat(glm::radians(Vec3(2.0f, 1.0f, 0.0f))));
    const Bitmap turned = draw();
    // A lens changed and changed back paints the sky afresh for the view as it is now.
    camera->set_field_of_view(61.0f);
    // The frame at 61 degrees has to be drawn; setting the lens to and fro between two frames
    // would leave nothing changed for the renderer to notice.
    draw();
    camera->set_field_of_view(60.0f);
    const Bitmap painted = draw();

    int moon = 0, apart = 0;
    Vec2 moon_sum(0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour a = at(turned, Vec2(x, y));
            const Colour b = at(painted, Vec2(x, y));
            // The sky's red reaches 0.6 at most and the moon's is 1.0, so red above 0.9 picks out
            // the moon. Half a pixel is added to average pixel centres, not corners.
            if (a.r > 0.9f) {
                ++moon;
                moon_sum += Vec2(x + 0.5f, y + 0.5f);
            }
            apart += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.1f;
        }
    }
    ASSERT_GT(moon, 1000) << "the moon is in view";
    // The point is set off from the camera's own position, so the 1000 does not affect where it
    // lands; just the direction does.
    const Vec2 moon_at = screen(camera->transform().position() + 1000.0f * glm::normalize(look.moon_direction));
    EXPECT_LT(glm::length(moon_sum / static_cast<float>(moon) - moon_at), 0.5f) << "the moon where the turned camera sees it";
    // Its rim, where the picture's samples blend across the hard edge, may differ; nothing else.
    const float rim = 2.0f * std::sqrt(glm::pi<float>() * static_cast<float>(moon));
    EXPECT_LT(static_cast<float>(apart), rim) << "pixels apart, against the moon's rim";
}

TEST_F(GlScene, DisabledRendererAndMaskedLayerDrawNothing) {
    MeshRenderer& hidden = box(Vec3(-2, 1, 0), Vec4(1, 0, 0, 1));
    MeshRenderer& masked = box(Vec3(2, 1, 0), Vec4(0, 1, 0, 1));
    hidden.set_enabled(false);
    masked.object().set_layer(3);
    // The mask has one bit per layer; this clears bit 3 and leaves the others set, so the camera
    // skips the second box and would still see the default layer.
    camera->set_culling_mask(~(1u << 3));
    const Bitmap picture = draw();
    EXPECT_LT(distance(at(picture, screen(Vec3(-2, 1, -1))), sky_blue), 0.02f) << "the disabled box is gone";
    EXPECT_LT(distance(at(picture, screen(Vec3(2, 1, -1))), sky_blue), 0.02f) << "the masked box is not seen";
}

TEST_F(GlScene, ATranslucentBoxBlendsOverTheSkyAndOverABoxBehindIt) {
    // Unlit, so the colours on screen are the materials' own.
    box(Vec3(0, 1, 2), Vec4(1, 1, 1, 1)).material() = Material(ShaderKind::unlit, Vec4(1, 1, 1, 1));
    // The red box covers x from -2 to 0. The sight line through x = -0.5 goes on to meet the white
    // box, while the one through -1.8 passes it and ends in the sky, so one box is tested over
    // both. Blended once, white's green falls to 0.5; twice would give 0.25.
    box(Vec3(-1, 1, 0), Vec4(1, 0, 0, 0.5f)).material() = Material(ShaderKind::unlit, Vec4(1, 0, 0, 0.5f));
    const Bitmap picture = draw();
    const Colour over_white = at(picture, screen(Vec3(-0.5f, 1, -1)));
    EXPECT_NEAR(over_white.r, 1.0f, 0.02f);
    EXPECT_NEAR(over_white.g, 0.5f, 0.03f) << "half red over white: the white shows through";
    const Colour over_sky = at(picture, screen(Vec3(-1.8f, 1, -1)));
    EXPECT_NEAR(over_sky.r, 0.5f + 0.5f * sky_blue.r, 0.03f) << "half red over the sky, drawn after it";
    EXPECT_NEAR(over_sky.b, 0.5f * sky_blue.b, 0.03f);
}

TEST_F(GlScene, AnOpaqueBoxInFrontHidesATranslucentOne) {
    // Both boxes lie on the camera's axis, so one pixel looks at both. If the red one were blended
    // later without regard to depth, half its red would show.
    box(Vec3(0, 1, 2), Vec4(1, 0, 0, 0.5f)).material() = Material(ShaderKind::unlit, Vec4(1, 0, 0, 0.5f));
    box(Vec3(0, 1, 0), Vec4(0, 1, 0, 1)).material() = Material(ShaderKind::unlit, Vec4(0, 1, 0, 1));
    const Colour front = at(draw(), screen(Vec3(0, 1, -1)));
    EXPECT_LT(front.r, 0.02f) << "the translucent box behind must not show through an opaque one";
    EXPECT_GT(front.g, 0.98f);
}

TEST(GlWindow, MultisamplingLeftToTheWindowSparesASoftwareRasteriserAndAskedForIsGrantedOnEither) {
    // The multisample count asked for, empty when the choice is left to the window, and whether
    // samples are expected on a software rasteriser and on a graphics card.
    struct Case {
        std::optional<int> asked;
        bool samples_in_software;
        bool samples_on_a_card;
    };
    const Case cases[] = {{std::nullopt, false, true}, {4, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        WindowSettings settings{width, height, false, false, true, "gl test"};
        settings.multisamples = c.asked;
        // Built afresh for each case and closed at the end of the loop's body, so two of these
        // windows are never open together.
        const DesktopWindow window(settings);
        const std::string renderer = window.gl_renderer();
        // llvmpipe and softpipe are Mesa's software rasterisers; a renderer string naming neither
        // is taken for a card.
        const bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
        const bool expected = software ? c.samples_in_software : c.samples_on_a_card;
        // Checks for some samples rather than exactly 4, since a driver may grant another count.
        // In the message, -1 stands for nothing asked.
        EXPECT_EQ(window.multisamples() > 0, expected) << renderer << ", asked for " << c.asked.value_or(-1);
    }
}

}  // namespace
}  // namespace engine
