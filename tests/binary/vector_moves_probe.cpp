// The Windows build has the assembler write each aligned vector move as an
// unaligned one, through the link-time optimiser's too; this move, written
// aligned, shows whether it does.
void vector_moves_probe() {
    __asm__ volatile("vmovdqa %%ymm0, %%ymm1" ::: "xmm1");
}

int main() {
    vector_moves_probe();
    return 0;
}
