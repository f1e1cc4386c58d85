#!/usr/bin/env python3
"""Shrinks corpus/TARGET to its named files (real seeds, crash-* inputs) plus
the N fuzzer finds that add the most edges, picked greedily from each file's
own coverage. libFuzzer's -merge=1 keeps every find with one new edge, which
for the scene parser is several hundred; the last of them add a few edges each.

    fuzz/trim_corpus.py scene 250
"""
import concurrent.futures, os, re, shutil, subprocess, sys, tempfile

here = os.path.dirname(os.path.abspath(__file__))
target, keep = sys.argv[1], int(sys.argv[2])
exe = os.path.join(os.environ.get('TIDEBITE_FUZZ_BUILD', os.path.join(here, '..', 'build', 'fuzz')), 'fuzz', 'fuzz_' + target)
corpus = os.path.join(here, 'corpus', target)
hashed = re.compile(r'[0-9a-f]{40}')


def edges(name):
    """The edges one input reaches: a merge of that file alone lists them all."""
    with tempfile.TemporaryDirectory() as tmp:
        inputs, out, control = (os.path.join(tmp, d) for d in ('in', 'out', 'control'))
        os.mkdir(inputs), os.mkdir(out)
        shutil.copy(os.path.join(corpus, name), inputs)
        subprocess.run([exe, '-merge=1', '-use_counters=0', '-merge_control_file=' + control, out, inputs],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(control) as f:
            return {e for line in f if line.startswith('COV ') for e in line.split()[2:]}


names = sorted(os.listdir(corpus))
with concurrent.futures.ThreadPoolExecutor(3) as pool:  # at most three fuzz processes at a time
    reached = dict(zip(names, pool.map(edges, names)))
covered = set().union(*(reached[n] for n in names if not hashed.fullmatch(n)))
finds = {n: reached[n] for n in names if hashed.fullmatch(n)}
picked = []
while finds and len(picked) < keep:
    best = max(finds, key=lambda n: len(finds[n] - covered))
    if not finds[best] - covered:
        break
    covered |= finds.pop(best)
    picked.append(best)
for n in finds:
    os.remove(os.path.join(corpus, n))
total = len(set().union(*reached.values()))
print(f'corpus/{target}: kept {len(picked)} finds and the named files, {len(covered)} of {total} edges')
