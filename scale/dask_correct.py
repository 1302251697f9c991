#!/usr/bin/python3
"""Corrects a corpus on a Dask cluster: every block of lines goes through
`quenvar correct --jobs 1` on a worker, and the output keeps the input order.

    scale/dask_correct.py --scheduler tcp://HOST:8786 INPUT OUTPUT
    scale/dask_correct.py --scheduler-file scheduler.json corpus/ corrected.txt

INPUT is a file or a folder (its files in name order, each cut on its own).
Blocks are cut at line ends, so no line is split; each is corrected as the
whole file would be. Without --words and --settings the workers use the
package's installed files; with them, the files are read here and shipped
to every worker, so the workers need `quenvar` alone: with --words, the
files that `correct` reads beside the word list (the ranking's data and the
context model) go with it.
"""
import argparse
import collections
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import uuid
import warnings

from distributed import Client

DEFAULT_BLOCK_BYTES = 4 << 20
# The files `quenvar correct` reads beside its word list, by their names there.
BESIDE_WORD_LIST = ("QuenvarWrds.freq", "QuenvarNeverSuggest.txt", "QuenvarContext.model")
WORD_LIST_NAME = "QuenvarWrds.txt"


def input_files(path):
    """The file itself, or every regular file below the folder in name order."""
    if os.path.isfile(path):
        return [path]
    found = []
    for folder, subfolders, names in os.walk(path):
        subfolders.sort()
        found += [os.path.join(folder, name) for name in sorted(names)
                  if os.path.isfile(os.path.join(folder, name))]
    return found


def blocks(files, block_bytes):
    """Blocks of at least block_bytes (short at each file's end), each ending
    at a line end, in input order."""
    for name in files:
        with open(name, "rb") as file:
            carry = b""
            while True:
                data = file.read(block_bytes)
                if not data:
                    break
                data = carry + data
                end = data.rfind(b"\n") + 1
                if end == 0:  # no line end yet: a long line goes on
                    carry = data
                    continue
                carry = data[end:]
                yield data[:end]
            if carry:
                yield carry


def worker_folder():
    """This worker's own temporary folder for the files shipped to it."""
    folder = os.path.join(tempfile.gettempdir(), f"quenvar-dask-{os.getuid()}")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    return folder


def kept_file(content, suffix):
    """`content` in a file of this worker's temporary folder, named by its
    hash, written once; the path. Written under a temporary name and renamed,
    so tasks running side by side never read half a file."""
    folder = worker_folder()
    path = os.path.join(folder, hashlib.sha256(content).hexdigest() + suffix)
    if not os.path.exists(path):
        handle, temporary = tempfile.mkstemp(dir=folder)
        with os.fdopen(handle, "wb") as file:
            file.write(content)
        os.replace(temporary, path)
    return path


def kept_word_list(files):
    """The word list of `files` (name: content) in a folder of this worker's
    temporary folder, named by the hash of them all, with the files beside
    it; the list's path. The folder is filled under a temporary name and
    renamed whole, so tasks running side by side never find the list
    without the files beside it."""
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
    folder = os.path.join(worker_folder(), digest.hexdigest())
    if not os.path.isdir(folder):
        temporary = tempfile.mkdtemp(dir=worker_folder())
        for name, content in files.items():
            with open(os.path.join(temporary, name), "wb") as file:
                file.write(content)
        try:
            os.rename(temporary, folder)
        except OSError:  # another task was first: its folder holds the same files
            shutil.rmtree(temporary)
    return os.path.join(folder, WORD_LIST_NAME)


def correct_block(data, quenvar, words, settings):
    """The block corrected by one `quenvar correct` process on this worker."""
    command = [quenvar, "correct", "--jobs", "1"]
    if words is not None:
        command += ["--words", kept_word_list(words)]
    if settings is not None:
        command += ["--settings", kept_file(settings, ".INI")]
    return subprocess.run(command, input=data, stdout=subprocess.PIPE, check=True).stdout


def word_list_files(path):
    """The word list at `path` and the files beside it that correct reads,
    as {name there: content}."""
    files = {WORD_LIST_NAME: read_optional(path)}
    for name in BESIDE_WORD_LIST:
        beside = os.path.join(os.path.dirname(os.path.abspath(path)), name)
        if os.path.isfile(beside):
            files[name] = read_optional(beside)
    return files


def read_optional(path):
    if path is None:
        return None
    with open(path, "rb") as file:
        return file.read()


def correct(client, files, output, block_bytes, quenvar, words, settings, in_flight):
    """Submits the blocks, at most in_flight at a time, and writes each
    result as soon as all before it are written. Returns the blocks' count."""
    # Shipped once to every worker, not once with every block.
    # A list of one, so that the dict goes whole, not as a future for each file.
    words = client.scatter([word_list_files(words)], broadcast=True)[0] if words else None
    settings = client.scatter(read_optional(settings), broadcast=True) if settings else None
    run = uuid.uuid4().hex
    # Each block travels in its task, not scattered to one worker ahead:
    # then the scheduler holds it and can run the task again elsewhere when
    # a worker is lost. Dask warns of such tasks above 1 MB; here it is meant.
    warnings.filterwarnings("ignore", message="Large object of size")
    pending = collections.deque()
    count = 0
    for index, data in enumerate(blocks(files, block_bytes)):
        # A block's key names this run and its place: a re-run after a lost
        # worker is the same task, whose answer is taken once.
        pending.append(client.submit(correct_block, data, quenvar, words, settings,
                                     key=f"quenvar-correct-{run}-{index}"))
        count += 1
        while len(pending) >= in_flight:
            output.write(pending.popleft().result())
    while pending:
        output.write(pending.popleft().result())
    output.flush()
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--scheduler", help="the scheduler's address, tcp://HOST:PORT")
    where.add_argument("--scheduler-file", help="the file dask-scheduler --scheduler-file wrote")
    parser.add_argument("--block-bytes", type=int, default=DEFAULT_BLOCK_BYTES,
                        help=f"bytes of input per task (default {DEFAULT_BLOCK_BYTES})")
    parser.add_argument("--in-flight", type=int, default=0,
                        help="blocks submitted ahead of the one written (default: 4 per worker thread)")
    parser.add_argument("--quenvar", default="quenvar", help="the program on the workers (default: quenvar on PATH)")
    parser.add_argument("--words", help="word list to ship to the workers (default: theirs installed)")
    parser.add_argument("--settings", help="settings to ship to the workers (default: theirs installed)")
    parser.add_argument("input", help="a file, or a folder of files")
    parser.add_argument("output", help="the corrected lines, in input order; - for standard output")
    args = parser.parse_args()

    files = input_files(args.input)
    if not files:
        sys.exit(f"dask_correct: no input file in {args.input}")
    if args.block_bytes < 1:
        sys.exit("dask_correct: --block-bytes must be positive")
    with Client(args.scheduler, scheduler_file=args.scheduler_file) as client:
        in_flight = args.in_flight or 4 * max(1, sum(client.nthreads().values()))
        if args.output == "-":
            correct(client, files, sys.stdout.buffer, args.block_bytes, args.quenvar,
                    args.words, args.settings, in_flight)
        else:
            with open(args.output, "wb") as output:
                correct(client, files, output, args.block_bytes, args.quenvar,
                        args.words, args.settings, in_flight)


if __name__ == "__main__":
    main()
