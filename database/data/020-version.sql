-- Database version 1.05; programs older than 1.2.0.0 refuse to open it.
insert into VERSION_INFO (VERSION_BD, APLICACION_MAJOR, APLICACION_MINOR, APLICACION_RELEASE, APLICACION_BUILD)
  values (105, 1, 2, 0, 0);
