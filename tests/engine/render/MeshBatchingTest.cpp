/*
 * Tests merging meshes at three levels: Mesh::CombineMeshes on plain data, MeshRenderer with one
 * material for each sub-mesh, and StaticBatching over live objects. The batching tests draw a
 * scene, combine its static shapes and draw it again, then compare pixels and the counts in
 * RenderSystem::lastFrame. Later steps change members, a material and the batch root, to show that
 * batches follow what happens to the objects they were made from.
 */
#include <cstdlib>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/StaticBatching.h"

namespace {
// A unit square centred on the origin, as two triangles sharing the diagonal from vertex 0 to 2.
// Its four vertices get the same colour.
MeshPtr Quad(RGBA8 c = {}) {
    auto m = Mesh::Create("Quad");
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->colors.assign(4, c);
    m->SetIndices({0, 1, 2, 0, 2, 3});
    return m;
}

// The size goes into the object's scale, not the renderer. Objects given the same material pointer
// can share a batch.
GameObject* Wall(const char* name, Vector3 at, Vector2 size, const MaterialPtr& m, Shape shape = Shape::Box) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->transform()->SetLocalScale({size.x, size.y, 1});
    auto* r = g->AddComponent<ShapeRenderer>(shape);
    r->cornerRadius = 0.1f;
    r->SetSharedMaterial(m);
    return g;
}

class MeshBatchingTest : public RenderTest {
protected:
    // Draws a new frame first, then returns its W x H pixels row by row from the top, so two
    // results can be compared index by index.
    std::vector<uint32_t> Picture() {
        Draw();
        std::vector<uint32_t> px;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) px.push_back(target->PixelRGBA(x, y));
        return px;
    }
    // Pixels whose channels differ by more than 8.
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        // Both pictures must have the same length. The break makes a pixel count once even when
        // several of its channels differ.
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int s = 0; s < 32; s += 8)
                if (std::abs(static_cast<int>((a[i] >> s) & 0xFF) - static_cast<int>((b[i] >> s) & 0xFF)) > 8) {
                    ++n;
                    break;
                }
        return n;
    }
};
}  // namespace

TEST(MeshTest, CombiningPlacesEachMeshByItsTransformAndKeepsColours) {
    // This is a plain TEST without the fixture, so it resets the engine itself, here and again at
    // the end.
    Engine::Reset();
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({10, 0, 0});
    GameObject* b = GameObject::Create("B", a->transform());
    b->transform()->SetLocalPosition({0, 2, 0});
    b->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    b->transform()->SetLocalScale({2, 1, 1});
    Mesh combined;
    // The entry with a null mesh is skipped: two quads give the 8 vertices and 12 indices expected
    // below.
    combined.CombineMeshes({{Quad({255, 0, 0, 255}), LocalToWorld::Of(a->transform())},
                            {nullptr, {}},
                            {Quad({0, 0, 255, 255}), LocalToWorld::Of(b->transform())}});
    ASSERT_EQ(combined.vertices.size(), 8u);
    ASSERT_EQ(combined.GetIndices().size(), 12u);
    // Entry 6 is the second quad's first index, its own 0 moved up by the 4 vertices before it.
    EXPECT_EQ(combined.GetIndices()[6], 4) << "the second mesh's indices follow its vertices";
    EXPECT_NEAR(combined.vertices[0].x, 9.5f, 1e-5f);
    // B's corner (-0.5, -0.5) scaled by 2 along x, turned a quarter: (0.5, -1) from (10, 2).
    EXPECT_NEAR(combined.vertices[4].x, 10.5f, 1e-5f);
    EXPECT_NEAR(combined.vertices[4].y, 1.f, 1e-5f);
    EXPECT_EQ(combined.colors[4].b, 255);
    // Recentre moves the vertices so that their bounds centre on the origin and returns the old
    // centre. Both quads span x from 9.5 to 10.5, hence 10.
    Vector3 c = combined.Recentre();
    EXPECT_NEAR(c.x, 10.f, 1e-5f);
    EXPECT_NEAR(combined.bounds().center.x, 0.f, 1e-5f);
    Engine::Reset();
}

TEST_F(MeshBatchingTest, AMeshRendererDrawsVertexColoursTimesEachSubMeshsMaterial) {
    auto mesh = Quad({255, 255, 255, 255});
    // The second quad is centred on x = 2 in the mesh, and the object stands at -1, so it shows at
    // world x = 1.
    mesh->vertices.insert(mesh->vertices.end(), {{1.5f, -0.5f, 0}, {2.5f, -0.5f, 0}, {2.5f, 0.5f, 0}, {1.5f, 0.5f, 0}});
    mesh->colors.assign(8, {255, 255, 255, 255});
    // Indices count through the mesh's whole vertex list, so sub-mesh 1 starts at 4. It is drawn
    // with the second material in the list.
    mesh->SetIndices({4, 5, 6, 4, 6, 7}, 1);
    GameObject* g = GameObject::Create("Mesh");
    g->transform()->SetPosition({-1, 0, 0});
    g->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({Material::Create("Red", Color::red()), Material::Create("Blue", Color::blue())});
    EXPECT_EQ(r->materialCount(), 2);
    Draw();
    EXPECT_GT(R(PixelAt({-1, 0})), 200);
    EXPECT_LT(B(PixelAt({-1, 0})), 40);
    EXPECT_GT(B(PixelAt({1, 0})), 200);
    EXPECT_LT(R(PixelAt({1, 0})), 40);
}

TEST_F(MeshBatchingTest, StaticBatchingDrawsTheSamePictureWithFewerRenderersAndFollowsItsMembers) {
    auto wall = Material::Create("Wall", Color::Hex(0x8D99AE)), fond = Material::Create("Fond", Color::Hex(0x3A4160));
    std::vector<GameObject*> statics;
    GameObject* panel = Wall("Fond", {0, 0, 1}, {8, 14}, fond);
    panel->GetComponent<ShapeRenderer>()->shaded = false;
    statics.push_back(panel);
    // Slides take places 1 to 10 in statics, after the panel at 0. They climb from (-2.4, -3) to
    // (2.1, 3.3), so they lie on both sides of y = 0.
    for (int i = 0; i < 10; ++i) statics.push_back(Wall("Slide", {-2.4f + 0.5f * i, -3.f + 0.7f * i, 0}, {0.25f, 1.5f}, wall));
    statics.push_back(Wall("Peg", {2.f, 3.f, 0}, {0.4f, 0.4f}, wall, Shape::Pin));
    // A ball in front of the walls, drawn over them in both pictures.
    GameObject* ball = Wall("Ball", {-1.2f, -1.6f, -0.1f}, {0.8f, 0.8f}, Material::Create("Ball", Color::red()), Shape::Ball);
    (void)ball;
    // The reference picture must be taken before Combine, while each shape still draws itself: 12
    // static shapes and the ball.
    const std::vector<uint32_t> plain = Picture();
    const RenderStats before = RenderSystem::lastFrame();
    EXPECT_EQ(before.renderersDrawn, 13);

    GameObject* root = GameObject::Create("Root");
    std::vector<GameObject*> batches = StaticBatching::Combine(statics, root);
    EXPECT_EQ(batches.size(), 3u) << "the fond, and the walls below and above y = 0 (two bands)";
    const std::vector<uint32_t> batched = Picture();
    // Small differences along edges are allowed: 270 x 480 / 500 is 259 pixels, about 0.2% of the
    // picture.
    EXPECT_LE(Differing(plain, batched), W * H / 500);
    EXPECT_EQ(RenderSystem::lastFrame().renderersDrawn, 4) << "three batches and the ball";
    EXPECT_LE(RenderSystem::lastFrame().drawCalls, before.drawCalls);
    EXPECT_GT(RenderSystem::lastFrame().cpuMs, 0.0);
    // Handing the same objects again does not batch them twice.
    EXPECT_TRUE(StaticBatching::Combine(statics, root).empty());

    // A destroyed member leaves its batch; a hidden one stops showing.
    const Vector2 slide0(-2.4f, -3.f);
    // Blue tells the two apart: the wall's is 0xAE, 174, and the fond's is 0x60, 96. The limits of
    // 150 and 120 lie between them.
    EXPECT_GT(B(PixelAt(slide0)), 150);
    // statics[1] is the slide at slide0 and statics[2] the next one, at (-1.9, -2.3).
    Object::Destroy(statics[1]);
    statics[2]->SetActive(false);
    Engine::StepHeadless();
    Draw();
    EXPECT_LT(B(PixelAt(slide0)), 120) << "the fond shows where the slide was";
    EXPECT_LT(B(PixelAt({-1.9f, -2.3f})), 120);

    // A member given its own look leaves the batch and draws itself.
    statics[3]->GetComponent<ShapeRenderer>()->color = Color(1.f, 0.2f, 0.2f, 1.f);
    Engine::StepHeadless();
    Draw();
    EXPECT_FALSE(statics[3]->GetComponent<ShapeRenderer>()->batched());
    // Three batches, the ball and the slide that now draws itself.
    EXPECT_EQ(RenderSystem::lastFrame().renderersDrawn, 5);

    // The batch follows its material's colour.
    wall->SetColor(Color::green());
    Engine::StepHeadless();
    Draw();
    // The peg is still in a batch, so green here means the batch took the new colour without being
    // combined again.
    EXPECT_GT(G(PixelAt({2.f, 3.f})), 120);
    EXPECT_LT(R(PixelAt({2.f, 3.f})), 60);

    // Destroying the batches' root gives the members back their own drawing.
    Object::Destroy(root);
    Engine::StepHeadless();
    Draw();
    EXPECT_EQ(RenderSystem::lastFrame().renderersDrawn, 11) << "12 shapes and the ball, less the destroyed and the hidden one";
    EXPECT_GT(G(PixelAt({2.f, 3.f})), 120);
}

TEST_F(MeshBatchingTest, BatchesKeepThePaintersOrderAcrossDepthLayers) {
    // Same material behind and in front of a panel of another: one batch
    // would draw the far box over the panel or the near one under it.
    auto m = Material::Create("M", Color::red()), mid = Material::Create("Mid", Color::blue());
    GameObject* far = Wall("Far", {-1, 0, 2}, {3, 3}, m);
    GameObject* panel = Wall("Panel", {0, 0, 1}, {3, 3}, mid);
    GameObject* near = Wall("Near", {1, 0, 0}, {1, 1}, m);
    // The root may be null, as here; the order of drawing is what matters.
    StaticBatching::Combine({far, panel, near}, nullptr);
    Draw();
    // The camera stands 5 / tan 30° = 8.66 units in front of z = 0, so things farther back look
    // smaller. There the far box spans about -2.03 to 0.41 and the panel -1.34 to 1.34, so -0.5
    // lies in both and -1.8 in the far box alone.
    EXPECT_GT(B(PixelAt({-0.5f, 0})), 150) << "the panel covers the far box";
    EXPECT_GT(R(PixelAt({1, 0})), 150) << "the near box covers the panel";
    EXPECT_GT(R(PixelAt({-1.8f, 0})), 150) << "the far box shows beside the panel";
}
