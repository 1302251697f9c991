// A naïve café — Zürich 🙂 has a beautful view.
int main() { return 0; }  // 🎉 then a smple and mispeled word
