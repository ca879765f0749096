#include "engine/Render/Texture.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/Log/Debug.h"

namespace Engine {

namespace {
Texture* s_first = nullptr;
int s_liveCount = 0;
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : m_name(std::move(name)) {
  if (!surface) throw std::invalid_argument("Texture '" + m_name + "' has no pixels");
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
      throw std::runtime_error("Texture '" + m_name +
                               "' could not be converted: " + SDL_GetError());
    }
    surface = converted;
  }
  m_surface = surface;
  m_width = surface->w;
  m_height = surface->h;
  m_next = s_first;
  if (s_first) s_first->m_prev = this;
  s_first = this;
  ++s_liveCount;
}

Texture::~Texture() {
  ReleaseGpu();
  if (m_prev) m_prev->m_next = m_next;
  if (m_next) m_next->m_prev = m_prev;
  if (s_first == this) s_first = m_next;
  --s_liveCount;
  SDL_FreeSurface(m_surface);
}

std::unique_ptr<Texture> Texture::Load(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    throw std::runtime_error("Cannot load picture '" + path + "': " + IMG_GetError());
  }
  return std::make_unique<Texture>(surface, path);
}

std::unique_ptr<Texture> Texture::Solid(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b, std::uint8_t a, std::string name) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("Solid texture '" + name + "' needs a positive size");
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(std::string("Cannot create surface: ") + SDL_GetError());
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
  return std::make_unique<Texture>(surface, std::move(name));
}

void Texture::SetSmooth(bool smooth) {
  m_smooth = smooth;
  if (m_gpu) SDL_SetTextureScaleMode(m_gpu, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  if (m_gpu && m_gpuOwner == renderer && !m_dirty) return m_gpu;
  ReleaseGpu();
  m_dirty = false;
  m_gpu = SDL_CreateTextureFromSurface(renderer, m_surface);
  if (!m_gpu) {
    if (!m_uploadFailed) {
      Debug::LogError("Texture '" + m_name + "' could not be uploaded: " + SDL_GetError());
    }
    m_uploadFailed = true;
    return nullptr;
  }
  m_gpuOwner = renderer;
  SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(m_gpu, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return m_gpu;
}

void Texture::ReleaseGpu() {
  if (m_gpu) SDL_DestroyTexture(m_gpu);
  m_gpu = nullptr;
  m_gpuOwner = nullptr;
}

void Texture::ReleaseAll(SDL_Renderer* renderer) {
  for (Texture* t = s_first; t; t = t->m_next) {
    if (t->m_gpuOwner == renderer) t->ReleaseGpu();
  }
}

int Texture::LiveCount() {
  return s_liveCount;
}

}  // namespace Engine
