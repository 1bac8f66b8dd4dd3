"""Page formats of the site simulator.

Every module in this package describes one outside site: it registers its spot store (the
entries the site shows, newest first) and its page generators, and names the paths it serves
at start. A new site format is one new module here; the server finds it by itself.

A generator is called as gen(sim, params) and returns (status, content_type, body_bytes).
"""

import importlib
import pkgutil

GENERATORS = {}
STORES = {}
ROUTES = {}


def generator(kind):
    """Registers a page generator under a kind name used by routes and the control interface."""
    def register(fn):
        GENERATORS[kind] = fn
        return fn
    return register


def store(name, factory):
    """Registers a spot store factory for a site; the server builds one store per site."""
    STORES[name] = factory


def route(path, kind, **params):
    """Serves a path with a generator from the start."""
    ROUTES[path] = {"kind": kind, "params": params}


def load_all():
    for info in pkgutil.iter_modules(__path__):
        importlib.import_module(__name__ + "." + info.name)
