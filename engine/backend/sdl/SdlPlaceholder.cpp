// Keeps the SDL library non-empty while its backends are being written.
namespace engine::sdl {
int placeholder = 0;
}
