/*
 * Advances animations and particles once per frame, then turns the live components into a
 * RenderFrame for the backend. The description gathers lights, meshes, cameras and UI in that
 * order, and last drops the meshes that the UI covers. For a backend that draws nothing the frame
 * is only marked pending, and last_frame() builds it on request. The frame and its scratch lists
 * are kept between frames, and it points at cameras, materials, particle systems and UI items
 * without owning them.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/font_lookup.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/transform_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

/// The six planes of a view-projection's frustum, pointing inwards, normalised.
std::array<Vec4, 6> frustum_planes(const Mat4& view_projection) {
    // glm indexes a matrix as [column][row], so one row has to be picked out of all four columns.
    auto row = [&view_projection](int i) {
        return Vec4(view_projection[0][i], view_projection[1][i], view_projection[2][i], view_projection[3][i]);
    };
    // A point is inside when −w ≤ x, y, z ≤ w in clip space. Each half of that is one plane: w + x
    // ≥ 0, for instance, is row 3 plus row 0.
    std::array<Vec4, 6> planes{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Dividing by the length of the normal part makes a plane's dot product a true distance, which
    // sphere_visible() compares with a radius.
    for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
    return planes;
}

bool sphere_visible(const std::array<Vec4, 6>& planes, const Vec3& centre, float radius) {
    for (const Vec4& plane : planes) {
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

/// Whether a sphere's picture through `view` lies wholly inside one of `hidden`, the window's
/// rectangles (from the bottom left) that the UI lets nothing through: the backend starts the depth
/// there at its nearest, so such a mesh would be sent down, set up and kept by the driver for nothing.
bool under_ui(const std::vector<PixelRect>& hidden, const CameraView& view, const Vec3& centre, float radius) {
    if (hidden.empty()) return false;
    const Vec3 middle = Vec3(view.view * Vec4(centre, 1.0f));
    float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
    // The corners of the sphere's box in the view's space: their picture holds the sphere's.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset((corner & 1) ? radius : -radius, (corner & 2) ? radius : -radius, (corner & 4) ? radius : -radius);
        const Vec4 clip = view.projection * Vec4(middle + offset, 1.0f);
        if (clip.w <= 0.0f) return false;  // reaches round the eye: no picture to bound
        // Maps −1..1 across the view's rectangle: with x = 100 and width 800, a clip.x / clip.w of
        // 0.5 lands at 100 + 0.75 × 800 = 700.
        const float x = static_cast<float>(view.rect.x) + (0.5f + 0.5f * clip.x / clip.w) * static_cast<float>(view.rect.width);
        const float y = static_cast<float>(view.rect.y) + (0.5f + 0.5f * clip.y / clip.w) * static_cast<float>(view.rect.height);
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // One rectangle has to hold the whole picture; a mesh covered only by two rectangles together
    // is still drawn.
    return std::any_of(hidden.begin(), hidden.end(), [&](const PixelRect& r) {
        return left >= static_cast<float>(r.x) && right <= static_cast<float>(r.x + r.width) &&
               bottom >= static_cast<float>(r.y) && top <= static_cast<float>(r.y + r.height);
    });
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create_null(Engine& engine) {
    return std::unique_ptr<Renderer>(new Renderer(engine, make_null_backend()));
}

std::unique_ptr<Renderer> Renderer::create_gl(Engine& engine, const GlRenderOptions& options) {
    GlRenderOptions chosen = options;
    // A font named in the options wins; the search runs only when none is given.
    if (chosen.ui_font.empty()) chosen.ui_font = find_font();
    engine.log().info("Interface font: " + chosen.ui_font.string());
    return std::unique_ptr<Renderer>(new Renderer(engine, make_gl_backend(chosen)));
}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

Renderer::~Renderer() = default;

void Renderer::set_surface_size(int width, int height) {
    // At least one pixel each way, so a window reporting a size of 0 still gives a usable surface.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Renderer::add_ui_texture(std::string name, TextureHandle texture) {
    // What was worked out for the old texture of this name does not hold for a new one. The erase
    // has to come first, because the next line moves the name away.
    ui_solidity_.erase(name);
    ui_textures_[std::move(name)] = std::move(texture);
}

void Renderer::on_render() {
    const Clock& clock = engine_.clock();
    // Runs before the draws() test, so animations and particles move on even when nothing is
    // shown.
    advance(static_cast<float>(clock.delta_time()), static_cast<float>(clock.frame_time()));
    if (!backend_->draws()) {
        frame_pending_ = true;
        return;
    }
    describe_frame();
    backend_->draw(frame_, ui_textures_);
}

// Describes the scene as it stands at this call, not as it was during on_render(). Further calls
// return the same frame until the next on_render(), and the reference always names the one frame
// that later descriptions overwrite.
const RenderFrame& Renderer::last_frame() {
    if (frame_pending_) {
        frame_pending_ = false;
        describe_frame();
    }
    return frame_;
}

void Renderer::advance(float scaled_seconds, float real_seconds) {
    // Animations first, so emitters riding on animated objects emit from where they are now.
    for (TransformAnimation* animation : animations_.items()) {
        if (animation->live()) animation->advance(scaled_seconds);
    }
    for (ParticleSystem* system : particle_systems_.items()) {
        if (system->live()) system->simulate(system->settings().unscaled_time ? real_seconds : scaled_seconds);
    }
}

PixelRect Renderer::pixel_rect(const Camera& camera) const {
    const ViewportRect& v = camera.viewport();
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    // Both edges are rounded, rather than a position and a width, so neighbouring viewports meet
    // exactly. On a window 1001 wide, two halves share the edge at 500.5, rounded to 501, and
    // become 501 and 500 pixels. Clamping after the addition cuts off whatever reaches outside the
    // window.
    const int x0 = static_cast<int>(std::lround(clamp01(v.x) * w));
    const int y0 = static_cast<int>(std::lround(clamp01(v.y) * h));
    const int x1 = static_cast<int>(std::lround(clamp01(v.x + v.width) * w));
    const int y1 = static_cast<int>(std::lround(clamp01(v.y + v.height) * h));
    return PixelRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The result counts from the window's top left with y downwards, while pixel_rect() counts from
// the bottom. In a full view 720 high, viewport y 0.25 is 180 from the bottom and so 540 from the
// top.
Vec2 Renderer::world_to_screen(const Camera& camera, const Vec3& world_point) const {
    const PixelRect rect = pixel_rect(camera);
    const float aspect = rect.height > 0 ? static_cast<float>(rect.width) / static_cast<float>(rect.height) : 1.0f;
    const Vec3 viewport = camera.world_to_viewport_point(world_point, aspect);
    const float from_bottom = static_cast<float>(rect.y) + viewport.y * static_cast<float>(rect.height);
    return Vec2(static_cast<float>(rect.x) + viewport.x * static_cast<float>(rect.width),
                static_cast<float>(height_) - from_bottom);
}

std::optional<Bitmap> Renderer::read_frame() { return backend_->read_frame(); }

void Renderer::finish() { backend_->finish(); }

// Every list that is appended to below has to be emptied first, or the last frame's entries would
// show again. The views are the exception: they are reused one by one and emptied as they are
// taken.
void Renderer::describe_frame() {
    frame_.width = width_;
    frame_.height = height_;
    frame_.settings = settings_;
    frame_.overlay_ui.clear();
    frame_.hidden_by_ui.clear();
    frame_.overlay_ui_solids.clear();
    frame_.overlay_ui_tints.clear();
    frame_.under_overlay_veils = Tint{};
    gather_lights();

    scene_meshes_.clear();
    for (MeshRenderer* renderer : mesh_renderers_.items()) {
        if (!renderer->live() || !renderer->mesh()) continue;
        Vec3 position, world_scale;
        Quat rotation;
        renderer->transform().world_pose(position, rotation, world_scale);
        // Read from right to left: a vertex is scaled, then rotated, then moved into place.
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation), world_scale);
        const Mesh& mesh = *renderer->mesh();
        const Vec3 scale = glm::abs(world_scale);
        // The largest axis scale keeps the sphere around the mesh under uneven scaling, and abs()
        // deals with mirrored axes: a scale of (1, −3, 2) turns a radius of 0.5 into 1.5.
        const float largest_scale = std::max({scale.x, scale.y, scale.z});
        const Vec3 local_centre = 0.5f * (mesh.bounds_min() + mesh.bounds_max());
        const float local_radius = 0.5f * glm::length(mesh.bounds_max() - mesh.bounds_min());
        scene_meshes_.push_back(SceneMesh{MeshDraw{renderer->mesh(), renderer->shared_material().get(), model},
                                          renderer->object().layer(), Vec3(model * Vec4(local_centre, 1.0f)),
                                          local_radius * largest_scale});
    }

    // By depth, cameras of equal depth in the order they came; an insertion sort needs no scratch memory.
    live_cameras_.clear();
    for (Camera* camera : cameras_.items()) {
        if (camera->live()) live_cameras_.push_back(camera);
    }
    for (std::size_t i = 1; i < live_cameras_.size(); ++i) {
        for (std::size_t j = i; j > 0 && live_cameras_[j]->depth() < live_cameras_[j - 1]->depth(); --j) {
            std::swap(live_cameras_[j], live_cameras_[j - 1]);
        }
    }

    // Views keep their lists from frame to frame, so a steady scene allocates nothing here.
    std::size_t used = 0;
    for (std::size_t index = 0; index < live_cameras_.size(); ++index) {
        Camera* camera = live_cameras_[index];
        const PixelRect rect = pixel_rect(*camera);
        // Empty rectangles must be skipped before the aspect ratio below divides by the height.
        // painted_over() needs the cameras already sorted, as it looks only at later ones.
        if (rect.width == 0 || rect.height == 0 || painted_over(index, rect)) continue;
        // The list may grow only before the reference is taken, since growing can move the views.
        if (frame_.views.size() <= used) frame_.views.emplace_back();
        CameraView& view = frame_.views[used++];
        view.camera = camera;
        view.view = camera->view_matrix();
        view.rect = rect;
        view.projection = camera->projection_matrix(static_cast<float>(rect.width) / static_cast<float>(rect.height));
        view.meshes.clear();
        view.translucent_meshes.clear();
        view.particles.clear();
        view.ui.clear();
        const auto planes = frustum_planes(view.projection * view.view);
        for (const SceneMesh& mesh : scene_meshes_) {
            if (camera->sees_layer(mesh.layer) && sphere_visible(planes, mesh.centre, mesh.radius)) {
                const bool translucent = mesh.draw.material->color("_Color").a < 1.0f;
                (translucent ? view.translucent_meshes : view.meshes).push_back(mesh.draw);
            }
        }
        const Vec3 eye = camera->transform().position();
        const Vec3 forward = camera->transform().forward();
        // Distance along the camera's forward axis to the mesh's origin (the model's translation
        // column), so a large mesh is sorted by its origin and not by its nearest point.
        const auto depth = [&eye, &forward](const MeshDraw& draw) { return glm::dot(Vec3(draw.model[3]) - eye, forward); };
        // Opaque nearest first, so the depth test spares the pixels hidden behind them; translucent
        // farthest first, so each blends over the ones behind it.
        std::sort(view.meshes.begin(), view.meshes.end(),
                  [&depth](const MeshDraw& a, const MeshDraw& b) { return depth(a) < depth(b); });
        std::sort(view.translucent_meshes.begin(), view.translucent_meshes.end(),
                  [&depth](const MeshDraw& a, const MeshDraw& b) { return depth(a) > depth(b); });
        // Systems keep the order of the renderer's list; they are neither sorted by depth nor
        // tested against the frustum.
        for (const ParticleSystem* system : particle_systems_.items()) {
            if (system->live() && system->particle_count() > 0 && camera->sees_layer(system->object().layer())) {
                view.particles.push_back(system);
            }
        }
    }
    // Drops views left from a frame with more cameras. This comes before gather_ui(), which would
    // otherwise hang items on them.
    frame_.views.resize(used);
    gather_ui();
    // Has to come last, because gather_ui() is what fills hidden_by_ui.
    leave_out_meshes_under_ui();
}

// True when a single later camera clears the whole of `rect`, so nothing drawn there would last.
// Cameras with other clear modes do not count, nor do several that cover it only between them.
bool Renderer::painted_over(std::size_t index, const PixelRect& rect) const {
    for (std::size_t later = index + 1; later < live_cameras_.size(); ++later) {
        const CameraClear clear = live_cameras_[later]->clear();
        if (clear != CameraClear::sky && clear != CameraClear::solid_colour) continue;
        const PixelRect over = pixel_rect(*live_cameras_[later]);
        if (over.x <= rect.x && over.y <= rect.y && over.x + over.width >= rect.x + rect.width &&
            over.y + over.height >= rect.y + rect.height) {
            return true;
        }
    }
    return false;
}

void Renderer::leave_out_meshes_under_ui() {
    if (frame_.hidden_by_ui.empty()) return;
    const auto hidden = [this](const CameraView& view) {
        return [this, &view](const MeshDraw& draw) {
            const Mesh& mesh = *draw.mesh;
            // The lengths of the model's first three columns are its axis scales, so the same
            // bounding sphere as in describe_frame() can be rebuilt from the draw alone.
            const float largest_scale = std::max({glm::length(Vec3(draw.model[0])), glm::length(Vec3(draw.model[1])),
                                                  glm::length(Vec3(draw.model[2]))});
            const Vec3 centre = Vec3(draw.model * Vec4(0.5f * (mesh.bounds_min() + mesh.bounds_max()), 1.0f));
            const float radius = 0.5f * glm::length(mesh.bounds_max() - mesh.bounds_min()) * largest_scale;
            return under_ui(frame_.hidden_by_ui, view, centre, radius);
        };
    };
    for (CameraView& view : frame_.views) {
        // erase_if keeps the remaining meshes in order, so the depth sorting survives.
        std::erase_if(view.meshes, hidden(view));
        std::erase_if(view.translucent_meshes, hidden(view));
    }
}

void Renderer::gather_lights() {
    LightSet& lights = frame_.lights;
    // Starts from an empty set, so lights that went out since the last frame do not linger.
    lights = LightSet{};
    for (const Light* light : lights_.items()) {
        if (!light->live()) continue;
        const Vec3 colour = light->colour() * light->intensity();
        if (light->type() == LightType::directional) {
            // The first live directional light is the sun (or the moon).
            if (lights.has_directional) continue;
            lights.has_directional = true;
            lights.direction = glm::normalize(light->transform().forward());
            lights.directional_colour = colour;
        } else if (lights.point_count < LightSet::max_point_lights) {
            lights.points[lights.point_count++] =
                PointLightDraw{light->transform().position(), colour, std::max(light->range(), 0.01f)};
        }
    }
}

void Renderer::gather_ui() {
    const UiSystem* ui = engine_.module<UiSystem>();
    if (!ui) {
        ui_items_.clear();
        return;
    }
    ui->build_draw_list(ui_items_);
    // The frame's lists point into ui_items_, so it must stay untouched until the next description
    // rebuilds both. Walking it in order keeps the drawing order within each list.
    for (const DrawItem& item : ui_items_) {
        const Object* camera_object = item.canvas ? item.canvas->render_camera().get() : nullptr;
        if (!camera_object) {
            frame_.overlay_ui.push_back(&item);
            continue;
        }
        // A canvas drawn through a camera shows only while that camera draws.
        for (CameraView& view : frame_.views) {
            if (&view.camera->object() == camera_object) {
                view.ui.push_back(&item);
                break;
            }
        }
    }
    // Both this and the veil folding need the overlay list complete, because what shows of an item
    // depends on the items after it.
    ui_cover_.find_hidden(frame_.overlay_ui, ui_textures_, ui_solidity_, width_, height_, frame_.hidden_by_ui,
                          frame_.overlay_ui_solids);
    const UiRect screen{Vec2(0.0f), Vec2(static_cast<float>(width_), static_cast<float>(height_))};
    frame_.under_overlay_veils = fold_veils(frame_.overlay_ui, screen, frame_.overlay_ui_tints);
}

}  // namespace engine
