#!/usr/bin/env python3
"""The size of a sample data folder against its budget.

Usage: sample_data_size.py SAMPLE_DATA [LIMIT_MB]

Counts the bytes the sample data generators write: each file by its length,
except that a sparse file counts only the blocks it holds (the two expansion
archives are made at the sizes the program start checks without writing
their bytes), and a file of several hard links once. Prints the total in MB
(1 MB = 2^20 bytes) with the five largest files, and exits with status 1
when the total exceeds LIMIT_MB (default 80) or the folder holds nothing.
"""
import os
import sys


def folder_bytes(root):
    seen = set()
    files = []
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            if not os.path.isfile(path) or (st.st_dev, st.st_ino) in seen:
                continue
            seen.add((st.st_dev, st.st_ino))
            files.append((min(st.st_size, st.st_blocks * 512), os.path.relpath(path, root)))
    return files


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    limit = float(argv[2]) if len(argv) == 3 else 80.0
    files = folder_bytes(argv[1])
    total = sum(size for size, _ in files) / 2**20
    print(f"{argv[1]}: {len(files)} files, {total:.1f} MB (budget {limit:g} MB)")
    for size, path in sorted(files, reverse=True)[:5]:
        print(f"  {size / 2**20:6.1f} MB  {path}")
    if not files:
        print("no sample data: build the sample_data target first", file=sys.stderr)
        return 1
    return 0 if total <= limit else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
