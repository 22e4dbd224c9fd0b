// The Windows build has the assembler write each aligned vector move as an
// unaligned one; this move, written aligned, shows whether it does.
void vector_moves_probe() {
    __asm__ volatile("vmovdqa %%ymm0, %%ymm1" ::: "xmm1");
}
