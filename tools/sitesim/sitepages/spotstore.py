"""A site's list of entries, newest first, each with a rising serial number."""

import threading


class SpotStore:
    """Entries are dicts; make_entry(index) builds the index-th generated entry of the site."""

    def __init__(self, make_entry, first_serial=100001, seed=40, keep=1000):
        self._lock = threading.Lock()
        self._make_entry = make_entry
        self._first_serial = first_serial
        self._seed = seed
        self._keep = keep  # a long-running simulator keeps only the newest entries
        self.reset()

    def reset(self):
        with self._lock:
            self._made = 0
            self._next_serial = self._first_serial
            self._entries = []
        self.add(self._seed)

    def add(self, count=1, entries=None):
        """Adds generated entries (count) or the given ones on top; returns the new top serial."""
        with self._lock:
            new = []
            for given in entries if entries is not None else [None] * count:
                entry = self._make_entry(self._made)
                self._made += 1
                if given:
                    entry.update(given)
                entry["serial"] = self._next_serial
                self._next_serial += 1
                new.append(entry)
            # The newest entry is the last one made: it goes first.
            self._entries[0:0] = reversed(new)
            del self._entries[self._keep:]
            return self._entries[0]["serial"] if self._entries else 0

    def delete(self, serial):
        with self._lock:
            before = len(self._entries)
            self._entries = [e for e in self._entries if e["serial"] != serial]
            return before != len(self._entries)

    def newest(self, count):
        with self._lock:
            return [dict(e) for e in self._entries[:count]]

    def lowest_serial(self):
        return self._first_serial - 1
