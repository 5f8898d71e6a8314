#pragma once

namespace platora {

// The whole program: command line, translations, start-up and event loop.
int ejecutarPrograma(int argc, char* argv[]);

} // namespace platora
