/*
 * Hands the command line to ejecutarPrograma() and returns its exit code.
 */
#include "app/programa.h"

int main(int argc, char* argv[]) {
    return platora::ejecutarPrograma(argc, argv);
}
