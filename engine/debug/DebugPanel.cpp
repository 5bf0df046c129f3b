#include "engine/debug/DebugPanel.h"

#include <SDL.h>
#include <imgui.h>

#include <cstring>
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameTiming.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/debug/ThemeEditor.h"
#include "engine/render/RenderSystem.h"

struct DebugPanel::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* context = nullptr;
    SDL_Texture* fontTexture = nullptr;
    bool mouseDown[3] = {false, false, false};
    // A press seen since the last frame: ImGui sees the button down for at
    // least one frame, so a press and release within one frame still clicks.
    bool mousePressed[3] = {false, false, false};
    // The left button's changes, handed to ImGui one a frame (a press and
    // release within one frame become a click over two), and only once the
    // panel has a frame on screen to be clicked.
    std::deque<bool> leftChanges;
    bool leftDown = false;
    int framesDrawn = 0;
    // The panel's windows as last drawn (window points): every pointer event
    // over them is the panel's, from the first frame on, whatever ImGui's
    // hover state of the frame before says.
    std::vector<ImVec4> rects;  // x0, y0, x1, y1
    // Who holds the pointer: a press that began on the panel keeps the
    // moves and the release; a press that began in the game keeps them too.
    bool panelHolds = false, gameHolds = false;
    long long panelFinger = -1;
    bool touchOnPanel = false;
    float fps = 0.f;
    bool themeEditor = false;

    bool Over(float x, float y) const {
        for (const ImVec4& r : rects)
            if (x >= r.x && x < r.z && y >= r.y && y < r.w) return true;
        return false;
    }
    // A pointer event at window point (x, y): whether the panel takes it.
    bool TakesPointer(Uint32 type, float x, float y);

    void RenderDrawData(ImDrawData* data);
};

DebugPanel::DebugPanel() : m(std::make_unique<Impl>()) {}
DebugPanel::~DebugPanel() { Shutdown(); }

bool DebugPanel::Init(SDL_Window* window, SDL_Renderer* renderer) {
    if (m->context) return true;
    m->window = window;
    m->renderer = renderer;
    IMGUI_CHECKVERSION();
    m->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.BackendPlatformName = "cupfall_sdl";
    io.BackendRendererName = "cupfall_sdl_geometry";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    const std::pair<ImGuiKey, SDL_Scancode> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},         {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT}, {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},      {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},         {ImGuiKey_Delete, SDL_SCANCODE_DELETE},  {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},    {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},  {ImGuiKey_A, SDL_SCANCODE_A},
        {ImGuiKey_C, SDL_SCANCODE_C},             {ImGuiKey_V, SDL_SCANCODE_V},            {ImGuiKey_X, SDL_SCANCODE_X},
    };
    for (auto& [k, sc] : keys) io.KeyMap[k] = sc;
    // Where the panel first shows (see Draw), before its first frame is drawn.
    {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        m->rects = {ImVec4(10.f, 10.f, 10.f + 0.8f * static_cast<float>(ww), 10.f + 0.5f * static_cast<float>(wh))};
    }
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(1.5f);
    io.FontGlobalScale = 1.5f;  // readable on a phone-sized window

    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    m->fontTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!m->fontTexture) {
        Debug::LogError(Format("Debug panel: cannot make the font texture: {0}", SDL_GetError()));
        Shutdown();
        return false;
    }
    SDL_UpdateTexture(m->fontTexture, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(m->fontTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m->fontTexture, SDL_ScaleModeLinear);
    io.Fonts->SetTexID(static_cast<ImTextureID>(m->fontTexture));
    return true;
}

void DebugPanel::Shutdown() {
    if (!m->context) return;
    ImGui::DestroyContext(m->context);
    m->context = nullptr;
    if (m->fontTexture) SDL_DestroyTexture(m->fontTexture);
    m->fontTexture = nullptr;
}

bool DebugPanel::Impl::TakesPointer(Uint32 type, float x, float y) {
    const bool down = type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN;
    const bool up = type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP;
    if (down) {
        if (panelHolds || gameHolds) return panelHolds;
        const bool over = Over(x, y) || ImGui::GetIO().WantCaptureMouse;
        (over ? panelHolds : gameHolds) = true;
        return over;
    }
    if (up) {
        const bool mine = panelHolds;
        panelHolds = gameHolds = false;
        return mine;
    }
    // A move: the holder's; with nothing held, the panel's over the panel.
    if (panelHolds || gameHolds) return panelHolds;
    return Over(x, y);
}

bool DebugPanel::ProcessEvent(const SDL_Event& e) {
    if (!m->context || !visible) {
        m->panelHolds = m->gameHolds = false;
        m->panelFinger = -1;
        return false;
    }
    ImGui::SetCurrentContext(m->context);
    ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEWHEEL:
            io.MouseWheel += static_cast<float>(e.wheel.y);
            io.MouseWheelH += static_cast<float>(e.wheel.x);
            return io.WantCaptureMouse || m->Over(io.MousePos.x, io.MousePos.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
            io.MousePos = ImVec2(x, y);
            // A touch's copy as a mouse event goes where its finger went.
            // (SDL sends it before the finger's own event; the game reads
            // the finger, so this copy only feeds the panel.)
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                if (e.type == SDL_MOUSEBUTTONDOWN && m->Over(x, y)) {
                    m->touchOnPanel = true;
                    m->leftChanges.push_back(true);
                } else if (e.type == SDL_MOUSEBUTTONUP && m->touchOnPanel) {
                    m->touchOnPanel = false;
                    m->leftChanges.push_back(false);
                }
                return true;
            }
            if (b != 0) {
                if (b > 0) {
                    m->mouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
                    if (m->mouseDown[b]) m->mousePressed[b] = true;
                }
                return io.WantCaptureMouse || m->Over(x, y);
            }
            const bool take = m->TakesPointer(e.type, x, y);
            if (take || (e.type == SDL_MOUSEBUTTONUP && (m->leftDown || !m->leftChanges.empty())))
                m->leftChanges.push_back(e.type == SDL_MOUSEBUTTONDOWN);
            return take;
        }
        case SDL_MOUSEMOTION: {
            io.MousePos = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            return m->TakesPointer(e.type, io.MousePos.x, io.MousePos.y);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            const float x = e.tfinger.x * io.DisplaySize.x, y = e.tfinger.y * io.DisplaySize.y;
            if (e.type == SDL_FINGERDOWN) {
                if (m->panelFinger >= 0) return true;
                if (m->Over(x, y) || io.WantCaptureMouse) {
                    m->panelFinger = id;
                    return true;
                }
                return false;
            }
            if (id != m->panelFinger) return false;
            if (e.type == SDL_FINGERUP) m->panelFinger = -1;
            return true;
        }
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(e.text.text);
            return io.WantCaptureKeyboard;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int sc = e.key.keysym.scancode;
            if (sc >= 0 && sc < 512) io.KeysDown[sc] = e.type == SDL_KEYDOWN;
            SDL_Keymod mod = SDL_GetModState();
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            io.KeySuper = (mod & KMOD_GUI) != 0;
            return io.WantCaptureKeyboard;
        }
        default: return false;
    }
}

void DebugPanel::Draw(float dt) {
    if (!m->context || !visible) return;
    ImGui::SetCurrentContext(m->context);
    ImGuiIO& io = ImGui::GetIO();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(m->window, &ww, &wh);
    SDL_GetRendererOutputSize(m->renderer, &dw, &dh);
    io.DisplaySize = ImVec2(static_cast<float>(ww), static_cast<float>(wh));
    if (ww > 0 && wh > 0) io.DisplayFramebufferScale = ImVec2(static_cast<float>(dw) / static_cast<float>(ww), static_cast<float>(dh) / static_cast<float>(wh));
    io.DeltaTime = dt > 0.f ? dt : 1.f / 60.f;
    for (int i = 1; i < 3; ++i) {
        io.MouseDown[i] = m->mouseDown[i] || m->mousePressed[i];
        m->mousePressed[i] = false;
    }
    if (m->framesDrawn > 0 && !m->leftChanges.empty()) {
        m->leftDown = m->leftChanges.front();
        m->leftChanges.pop_front();
    }
    io.MouseDown[0] = m->leftDown;
    ++m->framesDrawn;
    m->fps = m->fps <= 0.f ? 1.f / io.DeltaTime : m->fps * 0.95f + 0.05f / io.DeltaTime;

    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.8f, io.DisplaySize.y * 0.5f), ImGuiCond_FirstUseEver);
    const bool open = ImGui::Begin("Debug options (F1)", &visible);
    // Where the panel is, for the next frame's events (collapsed: its title bar).
    m->rects.clear();
    {
        const ImVec2 p = ImGui::GetWindowPos(), sz = ImGui::GetWindowSize();
        m->rects.push_back(ImVec4(p.x, p.y, p.x + sz.x, p.y + sz.y));
    }
    if (open) {
        ImGui::Text("%.0f fps  %dx%d", static_cast<double>(m->fps), Screen::width(), Screen::height());
        {
            // The frame's work (without the wait for the display): the last
            // frame by phase, then the spread over the last seconds.
            const FrameWork& w = FrameTiming::last();
            const FrameWorkSummary fs = FrameTiming::Summary();
            ImGui::Text("frame work %.2f ms", w.total());
            ImGui::Text("physics %.2f  update %.2f", w.physics, w.update);
            ImGui::Text("UI %.2f  render %.2f", w.ui, w.render);
            ImGui::Text("last %.0f s: p50 %.2f  p99 %.2f ms", FrameTiming::kWindowSeconds, fs.p50, fs.p99);
            // What the last frame drew, and the render phase's own CPU time (without the rasteriser).
            const RenderStats& r = RenderSystem::lastFrame();
            ImGui::Text("%d draws  %d verts  %d renderers  %.2f ms", r.drawCalls, r.vertices, r.renderersDrawn, r.cpuMs);
        }
        if (ImGui::Button(m->themeEditor ? "Close the UI theme editor" : "UI theme editor", ImVec2(-1, 0))) m->themeEditor = !m->themeEditor;
        ImGui::Separator();
        auto& options = DebugOptions::Options();
        if (options.empty()) ImGui::TextDisabled("No debug option is registered.");
        // Copy the names: running an option may change the list.
        std::vector<std::string> run;
        for (auto& o : options) {
            ImGui::PushID(o.name.c_str());
            if (o.isText) {
                char buf[256];
                std::strncpy(buf, o.text.c_str(), sizeof buf - 1);
                buf[sizeof buf - 1] = '\0';
                ImGui::SetNextItemWidth(io.DisplaySize.x * 0.4f);
                if (ImGui::InputText("##text", buf, sizeof buf)) o.text = buf;
                ImGui::SameLine();
                if (ImGui::Button(o.name.c_str())) run.push_back(o.name);
            } else if (ImGui::Button(o.name.c_str(), ImVec2(-1, 0))) {
                run.push_back(o.name);
            }
            ImGui::PopID();
        }
        ImGui::End();
        for (auto& n : run) DebugOptions::Run(n);
    } else {
        ImGui::End();
    }
    if (m->themeEditor) ThemeEditor::Draw(&m->themeEditor);
    ImGui::Render();
    m->RenderDrawData(ImGui::GetDrawData());
}

void DebugPanel::Impl::RenderDrawData(ImDrawData* data) {
    if (!data || data->CmdListsCount == 0) return;
    float sx = data->FramebufferScale.x, sy = data->FramebufferScale.y;
    float oldSx = 1.f, oldSy = 1.f;
    SDL_RenderGetScale(renderer, &oldSx, &oldSy);
    SDL_RenderSetScale(renderer, sx, sy);
    ImVec2 off = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vtx = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            SDL_Rect clip{static_cast<int>(cmd.ClipRect.x - off.x), static_cast<int>(cmd.ClipRect.y - off.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            const ImDrawVert* v = vtx + cmd.VtxOffset;
            SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x, sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert), &v->uv.x, sizeof(ImDrawVert),
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), idx + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                                  sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetScale(renderer, oldSx, oldSy);
}
