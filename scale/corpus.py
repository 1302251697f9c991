"""The corpus the Dask test and benchmark correct: words of the word list,
some misspelled, in lines with the line ends a real corpus has."""
import os


def write_corpus(folder, words_file, lines=1_050_000):
    """Two files in `folder`, `lines` in all (six sevenths in the first), of words of the list,
    every third misspelled (a letter doubled); some lines end in CR LF, some
    are empty, and the second file's last line has no line end."""
    with open(words_file, encoding="utf-8", errors="surrogateescape") as file:
        words = [w.strip() for w in file if len(w.strip()) > 2]
    paths = []
    for part, (count, end) in enumerate([(lines * 6 // 7, "\n"), (lines - lines * 6 // 7, "")]):
        path = os.path.join(folder, f"part-{part}.txt")
        with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as out:
            step = 7919 + part
            for n in range(count):
                if n % 97 == 0:
                    out.write("\n")
                    continue
                chosen = [words[(n * step + k * 104729) % len(words)] for k in range(4)]
                chosen = [w[:2] + w[1:] if (n + k) % 3 == 0 else w for k, w in enumerate(chosen)]
                out.write(" ".join(chosen) + ("\r\n" if n % 13 == 0 else "\n" if n + 1 < count else end))
        paths.append(path)
    return paths
