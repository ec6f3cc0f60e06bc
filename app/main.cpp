// The daymerge executable: command line, backend choice, frame loop.
int main() { return 0; }
