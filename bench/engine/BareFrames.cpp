// The bare reference for the game's frame cost: a plain SDL program with none of the engine that
// replays the drawing calls `pomerel --frame-report N --frame-dump FILE` wrote, frame by frame, into
// a window of the same size through the same renderer, and prints its frame times in the report's
// form.  What the game spends beyond it is the engine's own work (scenes, layout, tweens, the
// board, text and picture caches) and any drawing it does differently.
//
//   engine_bare_frames FILE         (bench/engine/frame-ratio.sh runs both and prints the ratio)
//
// The same pictures: every SVG the game drew is rasterised once at the size the game's texture had;
// text lines and see-through bands become textures of their size (their pixels cost the same to
// blend whatever they show).  Each frame is timed from the clear to the present.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Draw {
    int texture = -1;
    bool opaque = false;
    SDL_Vertex v[4];
};
struct Clip {
    bool on = false;
    SDL_Rect rect{};
};
// One frame: draws, with the clip in force before each.
struct Frame {
    std::vector<Draw> draws;
    std::vector<Clip> clips;
};
struct TextureInfo {
    int w = 0, h = 0;
    std::string kind, name;
};

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(v.size()));
    return v[static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(v.size()))) - 1];
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const TextureInfo& info) {
    SDL_Surface* surface = nullptr;
    if (info.kind == "sprite") {
        const std::string path = std::string(POMEREL_RESOURCES) + "/Sprites/" + info.name + ".svg";
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, info.w, info.h);
            SDL_RWclose(rw);
        }
    }
    if (surface == nullptr) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, info.w, info.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return nullptr;
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 160));
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_bare_frames DUMP (written by pomerel --frame-dump)\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "engine_bare_frames: cannot read %s\n", argv[1]);
        return 2;
    }
    std::map<int, TextureInfo> textures;
    std::vector<Frame> frames(1);
    Clip clip;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        char tag = 0;
        s >> tag;
        if (tag == 't') {
            int id = 0;
            TextureInfo info;
            s >> id >> info.w >> info.h >> info.kind >> info.name;
            textures[id] = info;
        } else if (tag == 'c') {
            std::string first;
            s >> first;
            clip.on = first != "-";
            if (clip.on) {
                clip.rect.x = std::stoi(first);
                s >> clip.rect.y >> clip.rect.w >> clip.rect.h;
            }
        } else if (tag == 'g') {
            Draw d;
            int opaque = 0;
            s >> d.texture >> opaque;
            d.opaque = opaque != 0;
            for (auto& v : d.v) {
                int r = 0, g = 0, b = 0, a = 0;
                s >> v.position.x >> v.position.y >> r >> g >> b >> a >> v.tex_coord.x >> v.tex_coord.y;
                v.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
            }
            frames.back().draws.push_back(d);
            frames.back().clips.push_back(clip);
        } else if (tag == 'f') {
            frames.emplace_back();
            clip = {};
        }
    }
    frames.pop_back();
    if (frames.empty()) {
        std::fprintf(stderr, "engine_bare_frames: no frame in %s\n", argv[1]);
        return 2;
    }

    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "engine_bare_frames: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "engine_bare_frames: no window: %s\n", SDL_GetError());
        return 1;
    }
    std::map<int, SDL_Texture*> made;
    for (const auto& [id, info] : textures) made[id] = MakeTexture(renderer, info);
    // Blending as a program that knows its pictures would set it: once per picture.
    for (const Frame& frame : frames) {
        for (const Draw& d : frame.draws) {
            if (d.texture >= 0 && made[d.texture] != nullptr)
                SDL_SetTextureBlendMode(made[d.texture], d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
    }

    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<double> ms, cpu;
    size_t draws = 0;
    for (const Frame& frame : frames) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMs();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 46, 38, 74, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        bool clipped = false;
        for (size_t i = 0; i < frame.draws.size(); ++i) {
            const Draw& d = frame.draws[i];
            const Clip& c = frame.clips[i];
            if (c.on || clipped) SDL_RenderSetClipRect(renderer, c.on ? &c.rect : nullptr), clipped = c.on;
            SDL_Texture* texture = d.texture >= 0 ? made[d.texture] : nullptr;
            if (texture == nullptr && d.texture < 0)
                SDL_SetRenderDrawBlendMode(renderer, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, texture, d.v, 4, indices, 6);
        }
        SDL_RenderPresent(renderer);
        draws += frame.draws.size();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(CpuMs() - cpuStart);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("bare: %zu frames at 720x1280 (window, %s), %zu draws a frame, %zu pictures\n", frames.size(),
                info.name ? info.name : "?", draws / frames.size(), textures.size());
    std::printf("bare: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", Percentile(ms, 50),
                Percentile(ms, 90), Percentile(ms, 99), Percentile(ms, 100));
    std::printf("bare: processor time a frame (all threads): median %.2f ms, p99 %.2f ms\n", Percentile(cpu, 50),
                Percentile(cpu, 99));
    for (auto& [id, texture] : made) {
        if (texture) SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
