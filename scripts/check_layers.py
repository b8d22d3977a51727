#!/usr/bin/env python3
"""Fails on an include that breaks the layering, naming the file and the line.

Rules:
  - engine/ includes nothing of the game;
  - a game layer includes only itself and the layers it sits on, in the order the build's
    `auraclash_layers` list gives (CMakeLists.txt; layer=the layer below it);
  - app/, tests/, bench/ and fuzz/ sit on top of everything, and nothing below includes them;
  - SDL is included only by engine/window/ and its tests in tests/window/;
  - the modules of core/ (the first folder under core/) include each other without a cycle.

Usage: check_layers.py [ROOT]   (ROOT defaults to the checkout holding this script)
"""
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
TOP_FOLDERS = ("app", "tests", "bench", "fuzz")
SDL_ALLOWED = ("engine/window/", "tests/window/")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SDL_HEADER = re.compile(r"(^|/)SDL[^/]*\.h$|^SDL2/")


def read_layers(root):
    """The build's layer list: {layer: layer it sits on}, in order."""
    text = (root / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"set\(auraclash_layers\s+([^)]*)\)", text)
    if not match:
        raise SystemExit("check_layers: no set(auraclash_layers ...) in CMakeLists.txt")
    layers = {}
    for entry in match.group(1).split():
        layer, _, below = entry.partition("=")
        if not below:
            raise SystemExit(f"check_layers: layer entry '{entry}' has no '=below'")
        layers[layer] = below
    return layers


def reachable(layers):
    """For each folder, the folders it may include (itself and everything below it)."""
    allowed = {"engine": {"engine"}}
    for layer in layers:
        seen, at = {layer}, layer
        while at in layers:
            at = layers[at]
            if at in seen:
                raise SystemExit(f"check_layers: the layer list loops at '{at}'")
            seen.add(at)
        if "engine" not in seen:
            raise SystemExit(f"check_layers: layer '{layer}' does not rest on engine")
        allowed[layer] = seen
    every = set(allowed) | set(TOP_FOLDERS)
    for top in TOP_FOLDERS:
        allowed[top] = every
    return allowed


def sources(root, folders):
    for folder in folders:
        base = root / folder
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.suffix in SOURCE_SUFFIXES and path.is_file():
                    yield path


def includes(path):
    with path.open(encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def check(root):
    """The faults found, as 'file:line: message' texts."""
    layers = read_layers(root)
    allowed = reachable(layers)
    known = set(allowed)
    faults = []
    core_edges = {}  # (module, module) -> first "file:line"
    for path in sources(root, sorted(known)):
        rel = path.relative_to(root).as_posix()
        folder = rel.split("/", 1)[0]
        for number, target in includes(path):
            where = f"{rel}:{number}"
            if SDL_HEADER.search(target) and not rel.startswith(SDL_ALLOWED):
                faults.append(f"{where}: includes SDL ({target}); only engine/window/ may")
                continue
            top = target.split("/", 1)[0]
            if "/" not in target or top not in known:
                continue  # the same folder's own header, or a third-party one
            if top not in allowed[folder]:
                faults.append(f"{where}: {folder}/ includes {target}, which lies above it")
            if folder == "core" and top == "core":
                edge = (module_of(rel), module_of(target))
                if edge[0] != edge[1]:
                    core_edges.setdefault(edge, where)
    faults.extend(cycle_faults(core_edges))
    return faults


def module_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else "core"


def cycle_faults(edges):
    """One fault per include on a cycle between core's modules."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    faults = []
    for component in strongly_connected(graph):
        if len(component) < 2:
            continue
        names = " <-> ".join(sorted(component))
        for (a, b), where in sorted(edges.items(), key=lambda item: item[1]):
            if a in component and b in component:
                faults.append(f"{where}: core/{a} includes core/{b}, a cycle between core's modules ({names})")
    return faults


def strongly_connected(graph):
    """Tarjan's components, iteratively so a deep graph cannot overflow the stack."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = set()
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.add(member)
                        if member == node:
                            break
                    found.append(component)
            elif child not in index:
                index[child] = low[child] = counter
                counter += 1
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph[child]))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return found


def main(argv):
    root = Path(argv[1]).resolve() if len(argv) > 1 else Path(__file__).resolve().parent.parent
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) break the layering")
        return 1
    print("check_layers: the layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
