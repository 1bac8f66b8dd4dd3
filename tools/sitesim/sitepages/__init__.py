"""Page formats of the site simulator.

Every module in this package describes one outside site: it registers its spot store (the
entries the site shows, newest first) and its page generators, and names the paths it serves
at start. A new site format is one new module here; the server finds it by itself.

A generator is called as gen(sim, params) and returns (status, content_type, body_bytes).

A path may also have a request handler (see handler()), for sites that take posts: it sees the
method, query and body of each request and answers it, or lets the path's page answer.
"""

import importlib
import pkgutil

GENERATORS = {}
STORES = {}
ROUTES = {}
HANDLERS = {}


class Request:
    """A site request as a handler sees it: method, path, query and body as raw bytes, the params
    of the path's route, and page(), which answers the path's page as it would be served."""

    def __init__(self, method, path, query, body, params, page):
        self.method = method
        self.path = path
        self.query = query
        self.body = body
        self.params = params
        self.page = page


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


def handler(*paths):
    """Registers fn(sim, request) for paths; it answers (status, content_type, body_bytes), or
    None to serve the path's page as usual."""
    def register(fn):
        for path in paths:
            HANDLERS[path] = fn
        return fn
    return register


def load_all():
    for info in pkgutil.iter_modules(__path__):
        importlib.import_module(__name__ + "." + info.name)
